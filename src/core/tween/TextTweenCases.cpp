/*
 * Starts tweens of a text's font size, alpha and colour, each through PropertyTweenCase with the
 * current value as the start and a setter that writes each step back to the text.
 */
#include "core/tween/TextTweenCases.h"

#include "core/tween/PropertyTweenCase.h"

namespace Orchardine
{

TweenCase::Ptr TextTweenCases::DOFontSize(Platform::Text& text, float result, float time, float delay,
                                          bool unscaledTime, UpdateMethod updateMethod)
{
    // The size is tweened as a float, so it passes through fractional sizes on the way.
    return PropertyTweenCase<Platform::Text, float>::Start(
        text, text.FontSize(), result,
        [](Platform::Text& target, const float& value) { target.SetFontSize(value); }, time, delay,
        unscaledTime, updateMethod);
}

TweenCase::Ptr TextTweenCases::DOFade(Platform::Text& text, float result, float time, float delay,
                                      bool unscaledTime, UpdateMethod updateMethod)
{
    // The setter reads the colour again on each step and replaces only its alpha, so a fade keeps
    // a red, green or blue set while it runs.
    return PropertyTweenCase<Platform::Text, float>::Start(
        text, text.GetColor().a, result,
        [](Platform::Text& target, const float& value)
        { target.SetColor(target.GetColor().WithAlpha(value)); },
        time, delay, unscaledTime, updateMethod);
}

TweenCase::Ptr TextTweenCases::DOColor(Platform::Text& text, const Platform::Color& result, float time,
                                       float delay, bool unscaledTime, UpdateMethod updateMethod)
{
    // Writes the whole colour, alpha included, so running it together with DOFade makes both write
    // the same alpha.
    return PropertyTweenCase<Platform::Text, Platform::Color>::Start(
        text, text.GetColor(), result,
        [](Platform::Text& target, const Platform::Color& value) { target.SetColor(value); }, time, delay,
        unscaledTime, updateMethod);
}

} // namespace Orchardine
