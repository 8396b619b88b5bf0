#pragma once

#include "core/startup/ISystemMessage.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/WeakRef.h"

namespace Orchardine
{
namespace Platform
{
class Button;
class CanvasGroup;
class Text;
} // namespace Platform

// The system's toasts and its blocking loading panel, on a canvas of the start-up object. A toast
// stays for its duration of real time and then fades out; a click on it dismisses it sooner. While
// the loading panel is up, toasts are ignored and its spinner turns.
class SystemMessageBehavior : public Platform::Component, public ISystemMessage
{
public:
    static constexpr float FADE_DURATION = 0.5f;
    static constexpr float DISMISS_DURATION = 0.3f;
    static constexpr float SPINNER_DEGREES_PER_SECOND = 50.0f;

    // Authored references.
    Platform::WeakRef<Platform::GameObject> messagePanel;
    Platform::WeakRef<Platform::Text> messageText;
    Platform::WeakRef<Platform::Button> messageButton; // over the message; a click dismisses it
    Platform::WeakRef<Platform::GameObject> loadingPanel;
    Platform::WeakRef<Platform::Text> loadingText;
    Platform::WeakRef<Platform::GameObject> loadingSpinner; // turns while the panel is up

    void Init() override;
    void ShowMessage(const std::string& message, float duration) override;
    void ShowLoadingPanel() override;
    void ChangeLoadingMessage(const std::string& message) override;
    void HideLoadingPanel() override;

    bool IsMessageShown() const;
    bool IsLoadingPanelShown() const;
    // The message's transparency group (added by Init).
    Platform::CanvasGroup* MessageGroup() const { return messageGroup.Get(); }

protected:
    void Update() override;

private:
    void DismissMessage();
    void StopMessageAnimation();
    void SetPanel(const Platform::WeakRef<Platform::GameObject>& panel, bool shown);
    // Waits `delay` seconds of real time, then fades the message out over `duration` (CircOut).
    Platform::Routine FadeMessage(float delay, float duration);

    Platform::WeakRef<Platform::CanvasGroup> messageGroup;
    Platform::RoutineHandle messageRoutine;
    int clickSubscription = 0;
};

} // namespace Orchardine
