#pragma once

#include "core/tween/TweenCase.h"
#include "core/tween/UIFadeAnimation.h"
#include "core/tween/UIScaleAnimation.h"
#include "core/ui/UIPage.h"
#include "platform/core/Event.h"
#include "platform/core/WeakRef.h"

#include <memory>

namespace Orchardine
{
namespace Platform
{
class Button;
class RectTransform;
class Text;
} // namespace Platform

// The win screen: the level's coin reward (credited and saved as the page shows), then the
// next-level and home buttons.
class UIComplete : public UIPage
{
public:
    static constexpr const char* NEXT_BUTTON = "NextButton";
    static constexpr const char* HOME_BUTTON = "HomeButton";

    static UIComplete* Build(Platform::Transform& uiRoot);

    // Whether the player may go on past the last authored level (the game's tuning data).
    static inline bool infiniteLevels = true;

    // The page has closed after the next-level button, or after the home button.
    Platform::Event<> nextRequested;
    Platform::Event<> homeRequested;

    void Init() override;
    void OnShow() override;
    void OnHide() override;

private:
    void ShowRewardLabel(int amount, bool immediately, float duration, SimpleCallback onComplete);
    void SetButtonsInteractable(bool value);
    void OnNextClicked();
    void OnHomeClicked();

    Platform::WeakRef<Platform::RectTransform> safeAreaTransform;
    Platform::WeakRef<Platform::GameObject> panel;
    Platform::WeakRef<Platform::Text> rewardAmountText;
    Platform::WeakRef<Platform::Button> homeButton;
    Platform::WeakRef<Platform::Button> nextLevelButton;
    std::unique_ptr<UIFadeAnimation> backgroundFade;
    std::unique_ptr<UIScaleAnimation> levelCompleteLabel;
    std::unique_ptr<UIScaleAnimation> rewardLabel;
    std::unique_ptr<UIScaleAnimation> homeButtonScaleAnimation;
    std::unique_ptr<UIScaleAnimation> nextLevelButtonScaleAnimation;
    TweenCase::Ptr rewardCounter;
    int currentReward = 0;
};

} // namespace Orchardine
