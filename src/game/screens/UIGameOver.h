#pragma once

#include "core/tween/ScaleTweenBehavior.h"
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
} // namespace Platform

// The loss screen: revive, replay or back to the menu.
class UIGameOver : public UIPage
{
public:
    static constexpr const char* MENU_BUTTON = "MenuButton";
    static constexpr const char* REPLAY_BUTTON = "ReplayButton";
    static constexpr const char* REVIVE_BUTTON = "ReviveButton";

    static UIGameOver* Build(Platform::Transform& uiRoot);

    Platform::Event<> replayRequested; // the page is hiding
    Platform::Event<> menuRequested;   // the page has closed
    Platform::Event<> reviveRequested; // a revive was paid for (a rewarded video watched)

    void Init() override;
    void OnShow() override;
    void OnHide() override;

private:
    Platform::WeakRef<Platform::RectTransform> safeAreaRectTransform;
    Platform::WeakRef<Platform::Button> menuButton;
    Platform::WeakRef<Platform::Button> replayButton;
    Platform::WeakRef<Platform::Button> reviveButton;
    std::unique_ptr<UIFadeAnimation> backgroundFade;
    std::unique_ptr<UIScaleAnimation> levelFailed;
    std::unique_ptr<UIScaleAnimation> menuButtonScalable;
    std::unique_ptr<UIScaleAnimation> replayButtonScalable;
    std::unique_ptr<UIScaleAnimation> reviveButtonScalable;
    Platform::WeakRef<ScaleTweenBehavior> revivePulse;
    TweenCase::Ptr showDelay;
};

} // namespace Orchardine
