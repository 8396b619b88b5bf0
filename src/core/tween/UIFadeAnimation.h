#pragma once

#include "core/runtime/Callbacks.h"
#include "core/tween/TweenCase.h"
#include "platform/core/GameObject.h"
#include "platform/core/WeakRef.h"
#include "platform/ui/CanvasGroup.h"

namespace Orchardine
{

// The fade-in and fade-out of a page or panel through its transparency group, in unscaled time so
// that it also plays under a pausing pop-up. Each call stops the animation's running tween first.
class UIFadeAnimation
{
public:
    explicit UIFadeAnimation(Platform::CanvasGroup* canvasGroup);
    // Uses the object's transparency group.
    explicit UIFadeAnimation(Platform::GameObject* object);

    // Alpha 0, then up to 1 over `duration`.
    void Show(float duration = 0.4f, float delay = 0, bool immediately = false,
              SimpleCallback onCompleted = nullptr);
    // Alpha 1, then down to 0 over `duration`.
    void Hide(float duration = 0.4f, float delay = 0, bool immediately = false,
              SimpleCallback onCompleted = nullptr);
    // Stops the running tween.
    void Unload();

    const TweenCase::Ptr& FadeTweenCase() const { return fadeTweenCase; }

private:
    void Fade(float from, float to, float duration, float delay, bool immediately,
              SimpleCallback onCompleted);

    Platform::WeakRef<Platform::CanvasGroup> fadeCanvasGroup;
    TweenCase::Ptr fadeTweenCase;
};

} // namespace Orchardine
