#pragma once

#include "core/tween/UIFadeAnimation.h"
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

class TimerVisualiser;

// The overlay while a level is played: the exit button (which asks first when leaving costs a
// life), the level caption and the countdown.
class UIGame : public UIPage
{
public:
    static constexpr const char* EXIT_BUTTON = "ExitButton";
    static constexpr const char* LEVEL_LABEL = "LEVEL {0}";

    static UIGame* Build(Platform::Transform& uiRoot);

    // The player chose to leave the level (the page is already hiding, the life at stake spent).
    Platform::Event<> exitRequested;

    void Init() override;
    void OnShow() override;
    void OnHide() override;

    void UpdateLevelNumber(int levelNumber);
    void ActivateTutorial();
    void DisableTutorial();
    TimerVisualiser* GameplayTimer() const { return gameplayTimer.Get(); }

protected:
    void OnDestroy() override;

private:
    Platform::WeakRef<Platform::RectTransform> safeAreaRectTransform;
    Platform::WeakRef<Platform::Text> levelNumberText;
    Platform::WeakRef<TimerVisualiser> gameplayTimer;
    Platform::WeakRef<Platform::Button> exitButton;
    std::unique_ptr<UIFadeAnimation> exitButtonFadeAnimation;
    int levelNumberSubscription = 0;
    int tutorialSubscription = 0;
};

} // namespace Orchardine
