#pragma once

#include "core/tween/ScaleTweenBehavior.h"
#include "core/tween/TweenCase.h"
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

class CurrencyUIPanelSimple;
class LivesIndicator;

// The main menu over the level map: the game's title, the play button for the next level, the
// coins and lives in the top corners and the free gift. Play with no life left (and no infinite
// mode) opens the add-lives panel first.
class UIMainMenu : public UIPage
{
public:
    static constexpr const char* PLAY_BUTTON = "PlayButton";

    // Builds the page's objects under the interface root.
    static UIMainMenu* Build(Platform::Transform& uiRoot);

    // A level was chosen to play (0-based).
    Platform::Event<int> playRequested;

    void Init() override;
    void OnShow() override;
    void OnHide() override;

protected:
    void OnDestroy() override;

private:
    void OnPlayTriggered(int levelId);
    void ShowTapToPlay(bool immediately);
    void HideTapToPlay(bool immediately);
    // Stops the play button's pop-in or pulse where it is.
    void StopTapToPlay();

    Platform::WeakRef<Platform::Button> playButton;
    Platform::WeakRef<Platform::Text> playButtonText;
    Platform::WeakRef<Platform::RectTransform> safeAreaRectTransform;
    Platform::WeakRef<CurrencyUIPanelSimple> coinsPanel;
    std::unique_ptr<UIScaleAnimation> coinsLabelScalable;
    std::unique_ptr<UIScaleAnimation> livesIndicatorScalable;
    TweenCase::Ptr tapToPlayPingPong;
    Platform::WeakRef<ScaleTweenBehavior> playButtonPulse;
    int mapListener = 0; // the map's level taps, while shown
};

} // namespace Orchardine
