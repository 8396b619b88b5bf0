#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"

#include <glm/vec3.hpp>

#include <string>

namespace Orchardine
{

class PUSettings;
class PUTimer;

// The behaviour of one power-up, a component made from its settings' template at start-up. The
// framework calls its operations; a derived class performs the effect. `IsBusy` (the power-up is
// working and cannot be used again) and `IsSelected` (armed) mark the button for redrawing.
class PUBehavior : public Platform::Component
{
public:
    PUSettings* Settings() const { return settings; }
    void SetSettings(PUSettings* value) { settings = value; }

    bool IsBusy() const { return isBusy; }
    void SetIsBusy(bool value);
    bool IsSelected() const { return isSelected; }
    // Also raises SelectStateChanged with the new state.
    void SetIsSelected(bool value);
    // The button must be redrawn (set at creation and by every change of state).
    bool IsDirty() const { return isDirty; }
    void SetIsDirty(bool value) { isDirty = value; }

    Platform::Event<bool> SelectStateChanged;

    // Once, when the behaviour is activated at start-up.
    virtual void Init() = 0;
    // Performs the effect; false when it cannot be applied now (then nothing happens at all).
    virtual bool Activate() = 0;
    // For a power-up that is armed first: applies it to the clicked board element.
    virtual bool ApplyToElement(Platform::Component* /*clickable*/, glm::vec3 /*clickPosition*/)
    {
        return false;
    }
    virtual void OnLevelLoaded() {}
    // An end-of-level hook; leaving a level goes through ResetBehavior.
    virtual void OnLevelEnded() {}
    virtual void OnSelected();
    virtual void OnDeselected();
    // Whether the button is shown for the level.
    virtual bool IsActive() { return true; }
    virtual bool IsSelectable() { return false; }
    // The text floated over the panel after a use (the settings' message).
    virtual std::string GetFloatingMessage();
    // A countdown to show on the button, or none.
    virtual PUTimer* GetTimer() { return nullptr; }
    // On every refresh of the button's countdown.
    virtual void OnTimerTick() {}
    // The level is left: pending work is cancelled and the busy state cleared.
    virtual void ResetBehavior() {}

private:
    PUSettings* settings = nullptr;
    bool isBusy = false;
    bool isSelected = false;
    bool isDirty = true;
};

} // namespace Orchardine
