/*
 * Starts tweens on a rectangle's anchored position and size delta. Plain moves and resizes go
 * through PropertyTweenCase with one of the setters below, while the hop has its own case class
 * and the shake uses ShakeTweenCase. In each the start value is read at the call, before the delay
 * is even configured, so a change made during the delay does not shift the start.
 */
#include "core/tween/RectTransformTweenCases.h"

#include "core/tween/PropertyTweenCase.h"
#include "core/tween/ShakeTweenCase.h"
#include "core/tween/TweenCaseFunction.h"

#include <memory>

namespace Orchardine
{

using Platform::RectTransform;

namespace
{
using Case = PropertyTweenCase<RectTransform, glm::vec2>;

// A free function so that its address fits the setter pointer; the plain move and the shake share
// it.
void SetAnchoredPosition(RectTransform& target, const glm::vec2& value)
{
    target.SetAnchoredPosition(value);
}
void SetSizeDelta(RectTransform& target, const glm::vec2& value)
{
    target.SetSizeDelta(value);
}

// A straight move of the anchored position lifted by `verticalOffset` in the middle: the lift is a
// parabola of the eased state, 0 at both ends.
class VerticalOffsetMoveCase final : public TweenCaseFunction<RectTransform, glm::vec2>
{
public:
    // The base class receives the present position as the start, so the caller passes only the
    // destination.
    VerticalOffsetMoveCase(RectTransform& target, const glm::vec2& result, float verticalOffset)
        : TweenCaseFunction(target, target.AnchoredPosition(), result), verticalOffset(verticalOffset)
    {
    }
    void Invoke(float) override
    {
        RectTransform* target = tweenObject.Get();
        // The rectangle may have been destroyed since the last step; then there is nothing to
        // move.
        if (!target) return;
        float t = Interpolate(state);
        glm::vec2 position = TweenMath::LerpUnclamped(startValue, resultValue, t);
        // The factor 4t(1 - t) is 1 at t = 0.5 and 0 at both ends. With an offset of 50, t = 0.25
        // lifts by 50 × 0.75 = 37.5. An easing that overshoots past t = 1 makes the factor
        // negative, so the lift turns downwards there.
        position.y += verticalOffset * 4.0f * t * (1.0f - t);
        target->SetAnchoredPosition(position);
    }
    void DefaultComplete() override
    {
        // Writes the exact destination without the lift, whatever the last step left.
        if (RectTransform* target = tweenObject.Get()) target->SetAnchoredPosition(resultValue);
    }

private:
    float verticalOffset;
};
} // namespace

TweenCase::Ptr RectTransformTweenCases::DOAnchoredPosition(RectTransform& rectTransform,
                                                           const glm::vec2& result, float time, float delay,
                                                           bool unscaledTime, UpdateMethod updateMethod)
{
    return Case::Start(rectTransform, rectTransform.AnchoredPosition(), result, SetAnchoredPosition, time,
                       delay, unscaledTime, updateMethod);
}

TweenCase::Ptr RectTransformTweenCases::DOAnchoredPositionWithVerticalOffset(RectTransform& rectTransform,
                                                                             const glm::vec2& result,
                                                                             float verticalOffset, float time,
                                                                             float delay, bool unscaledTime,
                                                                             UpdateMethod updateMethod)
{
    return TweenCase::Make<VerticalOffsetMoveCase>(rectTransform, result, verticalOffset)
        ->Configure(time, delay, unscaledTime, updateMethod)
        .StartTween();
}

TweenCase::Ptr RectTransformTweenCases::DOAnchoredPositionShake(RectTransform& rectTransform, float magnitude,
                                                                float time, float delay, bool unscaledTime,
                                                                UpdateMethod updateMethod)
{
    // The present position is the centre of the jitter, so a shake started during another move
    // takes the point reached so far as its centre.
    return TweenCase::Make<ShakeTweenCase<RectTransform, glm::vec2>>(
               rectTransform, rectTransform.AnchoredPosition(), magnitude, SetAnchoredPosition)
        ->Configure(time, delay, unscaledTime, updateMethod)
        .StartTween();
}

TweenCase::Ptr RectTransformTweenCases::DOSize(RectTransform& rectTransform, const glm::vec2& result,
                                               float time, float delay, bool unscaledTime,
                                               UpdateMethod updateMethod)
{
    return Case::Start(rectTransform, rectTransform.SizeDelta(), result, SetSizeDelta, time, delay,
                       unscaledTime, updateMethod);
}

TweenCase::Ptr RectTransformTweenCases::DOSizeScale(RectTransform& rectTransform, float scale, float time,
                                                    float delay, bool unscaledTime, UpdateMethod updateMethod)
{
    // The product is fixed at the call: (200, 100) with a scale of 1.5 goes to (300, 150). A
    // second call starts from the size of that moment, so repeated calls compound.
    return DOSize(rectTransform, rectTransform.SizeDelta() * scale, time, delay, unscaledTime, updateMethod);
}

} // namespace Orchardine
