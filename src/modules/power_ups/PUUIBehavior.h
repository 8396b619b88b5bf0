#pragma once

#include "core/tween/TweenCase.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/core/WeakRef.h"

#include <vector>

namespace Orchardine
{
namespace Platform
{
class Button;
class GameObject;
class Image;
class Text;
} // namespace Platform

class PUBehavior;
class PUSettings;

// One power-up button of the panel: its icon on its background, a badge with the amount owned (or
// a purchase badge with none), a lock with the level that unlocks it, a busy overlay while the
// power-up works, an outline while it is armed and a countdown when it runs one. A press uses the
// power-up, or with none owned opens the purchase pop-up.
class PUUIBehavior : public Platform::Component
{
public:
    static constexpr const char* LOCK_TEXT = "LEVEL {0}";
    static constexpr const char* BUTTON_SOUND = "button_sound";
    static constexpr float TIMER_ICON_ALPHA = 0.3f;
    static constexpr float BOUNCE_SCALE = 1.15f;
    static constexpr float BOUNCE_TIME = 0.08f;

    // Authored
    Platform::WeakRef<Platform::Image> backgroundImage;
    Platform::WeakRef<Platform::Image> iconImage;
    std::vector<Platform::WeakRef<Platform::GameObject>> defaultElementsObjects; // what a usable button shows
    Platform::WeakRef<Platform::GameObject> amountContainerObject;
    Platform::WeakRef<Platform::Text> amountText;
    Platform::WeakRef<Platform::GameObject> amountPurchaseObject;
    Platform::WeakRef<Platform::GameObject> busyStateVisualsObject;
    Platform::WeakRef<Platform::GameObject> selectedOutlineObject;
    Platform::WeakRef<Platform::GameObject> timerObject;
    Platform::WeakRef<Platform::Text> timerText;
    Platform::WeakRef<Platform::Image> timerBackground; // a radial fill
    Platform::WeakRef<Platform::GameObject> lockStateObject;
    Platform::WeakRef<Platform::Text> lockText;
    Platform::WeakRef<Platform::Button> button;

    // Takes the power-up, draws it and hides the button until a level starts.
    void Initialise(PUBehavior& behavior);
    // Shows the button, growing it in, and redraws it.
    void Activate();
    // Hides the button for the level.
    void Disable();
    // Locked below the settings' required level: the lock shows that level instead of the button's
    // usual face.
    void SetBlockState(int levelNumber);
    // A level starts: a countdown still shown from the last one goes.
    void OnLevelStarted(int levelNumber);
    // Draws the amount, the countdown, the busy overlay and the armed outline; clears the dirty mark.
    void Redraw();
    // The player pressed the button.
    void OnButtonClicked();

    PUBehavior* Behavior() const { return behavior; }
    PUSettings* Settings() const { return settings; }
    // Shown for this level.
    bool IsActive() const { return isActive; }
    bool IsLocked() const { return isLocked; }

    virtual void ApplyVisuals();
    virtual void RedrawBusyVisuals(bool state);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void StartTimerDisplay();
    void StopTimerDisplay();
    Platform::Routine TimerDisplay();
    void Bounce();

    PUBehavior* behavior = nullptr;
    PUSettings* settings = nullptr;
    bool isTimerActive = false;
    Platform::RoutineHandle timerRoutine;
    Platform::Color iconColor = Platform::Color::White();
    TweenCase::Ptr scaleTweenCase;
    bool isActive = false;
    bool isLocked = true; // until a level says otherwise
    int clickSubscription = 0;
};

} // namespace Orchardine
