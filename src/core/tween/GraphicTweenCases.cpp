/*
 * Starts property tweens on a graphic's colour, either whole or alpha alone, each from the value
 * found at the call. DOColor writes alpha too, so it competes with a DOFade running on the same
 * graphic.
 */
#include "core/tween/GraphicTweenCases.h"

#include "core/tween/PropertyTweenCase.h"

namespace Orchardine
{

TweenCase::Ptr GraphicTweenCases::DOColor(Platform::Graphic& graphic, const Platform::Color& result,
                                          float time, float delay, bool unscaledTime,
                                          UpdateMethod updateMethod)
{
    return PropertyTweenCase<Platform::Graphic, Platform::Color>::Start(
        graphic, graphic.GetColor(), result,
        [](Platform::Graphic& target, const Platform::Color& value) { target.SetColor(value); }, time, delay,
        unscaledTime, updateMethod);
}

TweenCase::Ptr GraphicTweenCases::DOFade(Platform::Graphic& graphic, float result, float time, float delay,
                                         bool unscaledTime, UpdateMethod updateMethod)
{
    return PropertyTweenCase<Platform::Graphic, float>::Start(
        graphic, graphic.GetColor().a, result,
        [](Platform::Graphic& target, const float& value)
        { target.SetColor(target.GetColor().WithAlpha(value)); },
        time, delay, unscaledTime, updateMethod);
}

} // namespace Orchardine
