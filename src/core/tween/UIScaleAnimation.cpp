/*
 * Scales an object in two legs with one push tween, first to scaleMultiplier and then to the final
 * scale. Show and Hide work in the same order: resolve the target, kill the previous tween, then
 * either set the final scale at once or start DOPushScale. When the target is missing or the
 * change is immediate they call onCompleted themselves; otherwise the tween receives it.
 */
#include "core/tween/UIScaleAnimation.h"

#include "core/tween/Ease.h"
#include "core/tween/TransformTweenCases.h"
#include "core/tween/TweenExtensions.h"
#include "platform/core/Log.h"

#include <glm/vec3.hpp>

#include <utility>

namespace Orchardine
{

namespace
{
// The two shares add up to 1, so the legs fill the whole duration: 0.5 splits into 0.32 and 0.18.
constexpr float LONG_LEG = 0.64f;
constexpr float SHORT_LEG = 0.36f;
} // namespace

// The weak reference is to the game object, not the transform, so Target fetches the transform
// again on each call.
UIScaleAnimation::UIScaleAnimation(Platform::Transform* transform)
    : transform(transform ? &transform->GetGameObject() : nullptr)
{
}

Platform::Transform* UIScaleAnimation::Target() const
{
    if (Platform::GameObject* object = transform.Get()) return &object->GetTransform();
    Platform::Log::Error(
        "Transform value cannot be null. Please ensure it is assigned in the Inspector or passed "
        "through the constructor.");
    return nullptr;
}

void UIScaleAnimation::Show(float scaleMultiplier, float duration, float delay, bool immediately,
                            SimpleCallback onCompleted)
{
    Platform::Transform* target = Target();
    if (!target)
    {
        if (onCompleted) onCompleted();
        return;
    }
    TweenExtensions::KillActive(scaleTweenCase);
    if (immediately)
    {
        target->SetLocalScale(glm::vec3(1.0f));
        if (onCompleted) onCompleted();
        return;
    }
    // Set before the tween starts, so that the push does not begin at the scale an earlier call
    // left behind.
    target->SetLocalScale(glm::vec3(0.0f));
    scaleTweenCase = TransformTweenCases::DOPushScale(*target, glm::vec3(scaleMultiplier), glm::vec3(1.0f),
                                                      LONG_LEG * duration, SHORT_LEG * duration,
                                                      Ease::Type::CubicOut, Ease::Type::CubicIn, delay)
                         ->OnComplete(std::move(onCompleted));
}

void UIScaleAnimation::Hide(float scaleMultiplier, float duration, float delay, bool immediately,
                            SimpleCallback onCompleted)
{
    Platform::Transform* target = Target();
    if (!target)
    {
        if (onCompleted) onCompleted();
        return;
    }
    TweenExtensions::KillActive(scaleTweenCase);
    if (immediately)
    {
        target->SetLocalScale(glm::vec3(0.0f));
        if (onCompleted) onCompleted();
        return;
    }
    // The shares are swapped compared with Show: for a duration of 0.5 the swell takes 0.18 and
    // the shrink to 0 takes 0.32. No scale is set beforehand, so a Hide that interrupts a Show
    // goes on from the size reached.
    scaleTweenCase = TransformTweenCases::DOPushScale(*target, glm::vec3(scaleMultiplier), glm::vec3(0.0f),
                                                      SHORT_LEG * duration, LONG_LEG * duration,
                                                      Ease::Type::CubicOut, Ease::Type::CubicIn, delay)
                         ->OnComplete(std::move(onCompleted));
}

void UIScaleAnimation::Unload()
{
    TweenExtensions::KillActive(scaleTweenCase);
}

} // namespace Orchardine
