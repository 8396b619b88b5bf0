#include "core/tween/UITweenCases.h"

#include "core/tween/PropertyTweenCase.h"

namespace Orchardine
{

TweenCase::Ptr UITweenCases::DOFade(Platform::CanvasGroup& canvasGroup, float result, float time, float delay,
                                    bool unscaledTime, UpdateMethod updateMethod)
{
    return PropertyTweenCase<Platform::CanvasGroup, float>::Start(
        canvasGroup, canvasGroup.Alpha(), result,
        [](Platform::CanvasGroup& target, const float& value) { target.SetAlpha(value); }, time, delay,
        unscaledTime, updateMethod);
}

TweenCase::Ptr UITweenCases::DOPreferredHeight(Platform::LayoutElement& layoutElement, float result,
                                               float time, float delay, bool unscaledTime,
                                               UpdateMethod updateMethod)
{
    return PropertyTweenCase<Platform::LayoutElement, float>::Start(
        layoutElement, layoutElement.PreferredHeight(), result,
        [](Platform::LayoutElement& target, const float& value) { target.SetPreferredHeight(value); }, time,
        delay, unscaledTime, updateMethod);
}

} // namespace Orchardine
