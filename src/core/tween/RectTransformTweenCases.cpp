#include "core/tween/RectTransformTweenCases.h"

#include "core/tween/PropertyTweenCase.h"

namespace Orchardine
{

TweenCase::Ptr RectTransformTweenCases::DOAnchoredPosition(Platform::RectTransform& rectTransform,
                                                           const glm::vec2& result, float time, float delay,
                                                           bool unscaledTime, UpdateMethod updateMethod)
{
    return PropertyTweenCase<Platform::RectTransform, glm::vec2>::Start(
        rectTransform, rectTransform.AnchoredPosition(), result,
        [](Platform::RectTransform& target, const glm::vec2& value) { target.SetAnchoredPosition(value); },
        time, delay, unscaledTime, updateMethod);
}

TweenCase::Ptr RectTransformTweenCases::DOSize(Platform::RectTransform& rectTransform,
                                               const glm::vec2& result, float time, float delay,
                                               bool unscaledTime, UpdateMethod updateMethod)
{
    return PropertyTweenCase<Platform::RectTransform, glm::vec2>::Start(
        rectTransform, rectTransform.SizeDelta(), result,
        [](Platform::RectTransform& target, const glm::vec2& value) { target.SetSizeDelta(value); }, time,
        delay, unscaledTime, updateMethod);
}

} // namespace Orchardine
