/*
 * Shows timed messages and a loading panel, and gives the panel precedence: opening it ends a
 * message, and ShowMessage does nothing while it is up. The timed fade and the dismissal by click
 * share one routine handle, and the old animation is stopped before a new one starts, so that two
 * fades do not write the same alpha. Init has to come first, as it provides the transparency
 * group, hooks the button and hides both panels.
 */
#include "core/startup/ui/SystemMessageBehavior.h"

#include "core/tween/Ease.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Graphic.h" // Button.h needs it first
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Text.h"

#include <glm/gtc/quaternion.hpp>

namespace Orchardine
{
using namespace Platform;

void SystemMessageBehavior::Init()
{
    if (CanvasScaler* scaler = GetComponent<CanvasScaler>()) scaler->SetFitToScreen(true);
    if (GameObject* panel = messagePanel.Get())
    {
        CanvasGroup* group = panel->GetComponent<CanvasGroup>();
        // Reusing a group already there keeps a repeated Init from adding another.
        messageGroup = group ? group : panel->AddComponent<CanvasGroup>();
    }
    if (Button* button = messageButton.Get(); button && clickSubscription == 0)
        clickSubscription = button->OnClick().Subscribe([this] { DismissMessage(); });
    SetPanel(messagePanel, false);
    SetPanel(loadingPanel, false);
}

bool SystemMessageBehavior::IsMessageShown() const
{
    GameObject* panel = messagePanel.Get();
    // The panel's own active flag is the state, so there is no separate copy to keep in step.
    return panel && panel->ActiveSelf();
}

bool SystemMessageBehavior::IsLoadingPanelShown() const
{
    GameObject* panel = loadingPanel.Get();
    return panel && panel->ActiveSelf();
}

void SystemMessageBehavior::SetPanel(const WeakRef<GameObject>& panel, bool shown)
{
    if (GameObject* object = panel.Get()) object->SetActive(shown);
}

void SystemMessageBehavior::StopMessageAnimation()
{
    StopRoutine(messageRoutine);
    messageRoutine = {};
}

void SystemMessageBehavior::ShowMessage(const std::string& message, float duration)
{
    // The message is dropped, not held back until the panel closes.
    if (IsLoadingPanelShown()) return;
    // An old fade left running would dim the new message and hide it too early.
    StopMessageAnimation();
    if (Text* text = messageText.Get()) text->SetText(message);
    if (CanvasGroup* group = messageGroup.Get()) group->SetAlpha(1.0f);
    SetPanel(messagePanel, true);
    // With a duration of 2.5 the message stays opaque for 2.5 seconds and is gone after about 3.
    messageRoutine = StartRoutine(FadeMessage(duration, FADE_DURATION));
}

void SystemMessageBehavior::DismissMessage()
{
    if (!IsMessageShown()) return;
    StopMessageAnimation();
    // No delay, and the fade starts from the current alpha, so a click during a fade does not make
    // the message flash up.
    messageRoutine = StartRoutine(FadeMessage(0.0f, DISMISS_DURATION));
}

Routine SystemMessageBehavior::FadeMessage(float delay, float duration)
{
    // Real time, so the message also leaves while the game's time scale is 0.
    if (delay > 0) co_await WaitForSecondsRealtime(delay);
    if (CanvasGroup* group = messageGroup.Get())
    {
        const float from = group->Alpha();
        const double start = Time::UnscaledTime();
        for (double elapsed = 0; elapsed < duration; elapsed = Time::UnscaledTime() - start)
        {
            // CircOut is steepest at the start: halfway through, eased is about 0.87, leaving some
            // 13% of the starting alpha.
            float eased = Ease::Interpolate(float(elapsed / duration), Ease::Type::CircOut);
            group->SetAlpha(from * (1.0f - eased));
            co_await NextFrame();
            if (!(group = messageGroup.Get())) break;
        }
        if (group) group->SetAlpha(0.0f);
    }
    // Runs without a group as well; the message then disappears after the delay with no fade.
    SetPanel(messagePanel, false);
}

void SystemMessageBehavior::ShowLoadingPanel()
{
    if (IsLoadingPanelShown()) return;
    StopMessageAnimation();
    SetPanel(messagePanel, false);
    SetPanel(loadingPanel, true);
}

void SystemMessageBehavior::ChangeLoadingMessage(const std::string& message)
{
    // Works while the panel is hidden too. ShowLoadingPanel leaves the text alone, so the last one
    // set is what appears.
    if (Text* text = loadingText.Get()) text->SetText(message);
}

void SystemMessageBehavior::HideLoadingPanel()
{
    SetPanel(loadingPanel, false);
}

void SystemMessageBehavior::Update()
{
    GameObject* spinnerObject = loadingSpinner.Get();
    if (!spinnerObject || !IsLoadingPanelShown()) return;
    Transform* spinner = &spinnerObject->GetTransform();
    // Clockwise on screen: y points up, so the angle decreases.
    float step = glm::radians(-SPINNER_DEGREES_PER_SECOND * Time::UnscaledDeltaTime());
    // The step is added to the current rotation: at 50 degrees per second a frame of 0.02 seconds
    // turns it by 1 degree.
    spinner->SetLocalRotation(spinner->LocalRotation() * glm::angleAxis(step, glm::vec3(0.0f, 0.0f, 1.0f)));
}

} // namespace Orchardine
