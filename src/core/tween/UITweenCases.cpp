/*
 * Starts float tweens on UI components by giving PropertyTweenCase a start value, an end value and
 * a setter. The start is read at the call, before any delay has passed. DOFade and
 * DOPreferredHeight bring their own setters, while the two scroll operations share ScrollTween and
 * SetScrollPosition and differ only in the axis they name.
 */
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

// Get and Set must name the same axis. A mixed pair would still compile, but the tween would start
// from the other axis's position.
template <float (Platform::ScrollRect::*Get)(), void (Platform::ScrollRect::*Set)(float)>
TweenCase::Ptr ScrollTween(Platform::ScrollRect& scrollRect, float result, float time, float delay,
                           bool unscaledTime, UpdateMethod updateMethod)
{
    // Set is fixed at compile time, so the setter is a plain function that carries no state.
    return PropertyTweenCase<Platform::ScrollRect, float>::Start(scrollRect, (scrollRect.*Get)(), result,
                                                                 SetScrollPosition<Set>, time, delay,
                                                                 unscaledTime, updateMethod);
}
} // namespace

// The fade begins at the present alpha: called at 0.25 with a result of 1, it covers only the
// remaining 0.75. A caller that wants a fixed start has to set the alpha first, as UIFadeAnimation
// does.
TweenCase::Ptr UITweenCases::DOFade(Platform::CanvasGroup& canvasGroup, float result, float time, float delay,
                                    bool unscaledTime, UpdateMethod updateMethod)
{
    return PropertyTweenCase<Platform::CanvasGroup, float>::Start(
        canvasGroup, canvasGroup.Alpha(), result,
        [](Platform::CanvasGroup& target, const float& value) { target.SetAlpha(value); }, time, delay,
        unscaledTime, updateMethod);
}

// The time is passed on as given, whatever the distance between the current height and the result.
TweenCase::Ptr UITweenCases::DOPreferredHeight(Platform::LayoutElement& layoutElement, float result,
                                               float time, float delay, bool unscaledTime,
                                               UpdateMethod updateMethod)
{
    return PropertyTweenCase<Platform::LayoutElement, float>::Start(
        layoutElement, layoutElement.PreferredHeight(), result,
        [](Platform::LayoutElement& target, const float& value) { target.SetPreferredHeight(value); }, time,
        delay, unscaledTime, updateMethod);
}

// The result goes through without being clamped to the 0 to 1 range here.
TweenCase::Ptr UITweenCases::DOHorizontalNormalizedPos(Platform::ScrollRect& scrollRect, float result,
                                                       float time, float delay, bool unscaledTime,
                                                       UpdateMethod updateMethod)
{
    return ScrollTween<&Platform::ScrollRect::HorizontalNormalizedPosition,
                       &Platform::ScrollRect::SetHorizontalNormalizedPosition>(
        scrollRect, result, time, delay, unscaledTime, updateMethod);
}

// Differs from the horizontal operation in the pointer pair alone, so a change to how scrolling is
// stepped belongs in ScrollTween or SetScrollPosition.
TweenCase::Ptr UITweenCases::DOVerticalNormalizedPos(Platform::ScrollRect& scrollRect, float result,
                                                     float time, float delay, bool unscaledTime,
                                                     UpdateMethod updateMethod)
{
    return ScrollTween<&Platform::ScrollRect::VerticalNormalizedPosition,
                       &Platform::ScrollRect::SetVerticalNormalizedPosition>(scrollRect, result, time, delay,
                                                                             unscaledTime, updateMethod);
}

} // namespace Orchardine
