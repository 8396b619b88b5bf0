/*
 * Fades a canvas group with one tween at a time: Show and Hide only choose the two alpha ends, and
 * Fade does the work. It calls onCompleted itself when the group is missing or the change is
 * immediate, and otherwise hands it to the tween. The tween is kept in fadeTweenCase so that the
 * next fade or Unload can kill it.
 */
#include "core/tween/UIFadeAnimation.h"

#include "core/tween/TweenExtensions.h"
#include "core/tween/UITweenCases.h"
#include "platform/core/Log.h"

#include <utility>

namespace Orchardine
{

UIFadeAnimation::UIFadeAnimation(Platform::CanvasGroup* canvasGroup) : fadeCanvasGroup(canvasGroup) {}

UIFadeAnimation::UIFadeAnimation(Platform::GameObject* object)
    : fadeCanvasGroup(object ? object->GetComponent<Platform::CanvasGroup>() : nullptr)
{
}

void UIFadeAnimation::Show(float duration, float delay, bool immediately, SimpleCallback onCompleted)
{
    Fade(0.0f, 1.0f, duration, delay, immediately, std::move(onCompleted));
}

void UIFadeAnimation::Hide(float duration, float delay, bool immediately, SimpleCallback onCompleted)
{
    Fade(1.0f, 0.0f, duration, delay, immediately, std::move(onCompleted));
}

void UIFadeAnimation::Fade(float from, float to, float duration, float delay, bool immediately,
                           SimpleCallback onCompleted)
{
    Platform::CanvasGroup* group = fadeCanvasGroup.Get();
    if (!group)
    {
        Platform::Log::Error(
            "CanvasGroup value cannot be null. Please ensure it is assigned in the Inspector or "
            "passed through the constructor.");
        // Completing even without a group keeps a caller that waits for the fade from getting
        // stuck.
        if (onCompleted) onCompleted();
        return;
    }
    TweenExtensions::KillActive(fadeTweenCase);
    if (immediately)
    {
        group->SetAlpha(to);
        if (onCompleted) onCompleted();
        return;
    }
    // Must precede DOFade, which takes the current alpha as its start. A Show that interrupts a
    // Hide at 0.4 therefore restarts from 0.
    group->SetAlpha(from);
    fadeTweenCase =
        UITweenCases::DOFade(*group, to, duration, delay, true)->OnComplete(std::move(onCompleted));
}

void UIFadeAnimation::Unload()
{
    TweenExtensions::KillActive(fadeTweenCase);
}

} // namespace Orchardine
