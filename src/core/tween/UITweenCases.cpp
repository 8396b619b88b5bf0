#include "core/tween/UITweenCases.h"

#include "core/tween/PropertyTweenCase.h"

namespace Orchardine
{

namespace
{
// The scroll view's own gliding would fight the tween: every step stops it.
template <void (Platform::ScrollRect::*Set)(float)>
void SetScrollPosition(Platform::ScrollRect& target, const float& value)
{
    target.StopMovement();
    (target.*Set)(value);
}
} // namespace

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

TweenCase::Ptr UITweenCases::DOHorizontalNormalizedPos(Platform::ScrollRect& scrollRect, float result,
                                                       float time, float delay, bool unscaledTime,
                                                       UpdateMethod updateMethod)
{
    return PropertyTweenCase<Platform::ScrollRect, float>::Start(
        scrollRect, scrollRect.HorizontalNormalizedPosition(), result,
        SetScrollPosition<&Platform::ScrollRect::SetHorizontalNormalizedPosition>, time, delay, unscaledTime,
        updateMethod);
}

TweenCase::Ptr UITweenCases::DOVerticalNormalizedPos(Platform::ScrollRect& scrollRect, float result,
                                                     float time, float delay, bool unscaledTime,
                                                     UpdateMethod updateMethod)
{
    return PropertyTweenCase<Platform::ScrollRect, float>::Start(
        scrollRect, scrollRect.VerticalNormalizedPosition(), result,
        SetScrollPosition<&Platform::ScrollRect::SetVerticalNormalizedPosition>, time, delay, unscaledTime,
        updateMethod);
}

} // namespace Orchardine
