#pragma once

#include "core/runtime/Callbacks.h"
#include "core/tween/TweenCase.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/WeakRef.h"

namespace Orchardine
{

// The pop-in and pop-out of a page or panel: a scale overshoot in game time. Each call stops the
// animation's running tween first.
class UIScaleAnimation
{
public:
    explicit UIScaleAnimation(Platform::Transform* transform);

    // From scale 0 up to `scaleMultiplier` (0.64 of the time, CubicOut), then down to 1 (CubicIn).
    void Show(float scaleMultiplier = 1.1f, float duration = 0.5f, float delay = 0, bool immediately = false,
              SimpleCallback onCompleted = nullptr);
    // From the current scale up to `scaleMultiplier` (0.36 of the time, CubicOut), then to 0 (CubicIn).
    void Hide(float scaleMultiplier = 1.1f, float duration = 0.5f, float delay = 0, bool immediately = false,
              SimpleCallback onCompleted = nullptr);
    // Stops the running tween.
    void Unload();

    const TweenCase::Ptr& ScaleTweenCase() const { return scaleTweenCase; }

private:
    // The target, or nullptr after logging the error (the caller then still completes).
    Platform::Transform* Target() const;

    Platform::WeakRef<Platform::GameObject> transform; // the object whose transform is scaled
    TweenCase::Ptr scaleTweenCase;
};

} // namespace Orchardine
