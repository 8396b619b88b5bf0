#pragma once

#include <glm/vec2.hpp>

namespace Orchardine
{
namespace Platform
{
class Transform;
}

class CurrencyUIPanelSimple;
class LivesIndicator;
class TimerRewardsHolder;
class UIAddLivesPanel;
class UILevelQuitPopUp;
class UIRewardsPopup;

// Builds the economy's pages and widgets (in the canvas reference resolution 1080 x 1920): the
// add-lives panel, the level quit pop-up, the rewards pop-up, the balance display, the lives
// indicator and the menu's free gift. The objects a script or the bot taps carry the names below.
class EconomyLayouts
{
public:
    static constexpr const char* ADD_LIVES_CLOSE_BUTTON = "AddLivesCloseButton";
    static constexpr const char* REFILL_VIDEO_BUTTON = "RefillVideoButton";
    static constexpr const char* REFILL_COINS_BUTTON = "RefillCoinsButton";
    static constexpr const char* QUIT_CONFIRM_BUTTON = "QuitConfirmButton";
    static constexpr const char* QUIT_CLOSE_BUTTON = "QuitCloseButton";
    static constexpr const char* QUIT_BACKGROUND = "QuitBackground";
    static constexpr const char* REWARDS_BACKGROUND = "RewardsBackground";
    static constexpr const char* LIVES_ADD_BUTTON = "LivesAddButton";
    static constexpr const char* GIFT_BUTTON = "GiftButton";

    // The coins a refill of every life costs.
    static constexpr int REFILL_PRICE = 300;
    // The menu's free gift: its timer record and the minutes between two claims.
    static constexpr const char* GIFT_SAVE_ID = "menu_gift";
    static constexpr int GIFT_TIMER_MINUTES = 240;
    static constexpr const char* GIFT_REWARDS_ASSET = "rewards/MenuGift.json";

    static UIAddLivesPanel* BuildAddLivesPanel(Platform::Transform& uiRoot);
    static UILevelQuitPopUp* BuildLevelQuitPopUp(Platform::Transform& uiRoot);
    static UIRewardsPopup* BuildRewardsPopup(Platform::Transform& uiRoot);

    // A balance display of coins centred on `position` from the parent's `anchor`.
    static CurrencyUIPanelSimple* BuildCoinsPanel(Platform::Transform& parent, glm::vec2 anchor,
                                                  glm::vec2 position);
    static LivesIndicator* BuildLivesIndicator(Platform::Transform& parent, glm::vec2 anchor,
                                               glm::vec2 position);
    // The free gift button; none when its reward set cannot be read (reported).
    static TimerRewardsHolder* BuildGift(Platform::Transform& parent, glm::vec2 anchor, glm::vec2 position);
};

} // namespace Orchardine
