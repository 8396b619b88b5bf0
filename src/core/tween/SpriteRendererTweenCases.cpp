/*
 * Starts tweens of a sprite's tint by handing PropertyTweenCase the current value, the wanted one
 * and a setter; no state is kept here.
 */
#include "core/tween/SpriteRendererTweenCases.h"

#include "core/tween/PropertyTweenCase.h"

namespace Orchardine
{

TweenCase::Ptr SpriteRendererTweenCases::DOColor(Platform::SpriteRenderer& spriteRenderer,
                                                 const Platform::Color& result, float time, float delay,
                                                 bool unscaledTime, UpdateMethod updateMethod)
{
    // The start colour is read at this call, so a tint set during the delay does not become the
    // start.
    return PropertyTweenCase<Platform::SpriteRenderer, Platform::Color>::Start(
        spriteRenderer, spriteRenderer.GetColor(), result,
        [](Platform::SpriteRenderer& target, const Platform::Color& value) { target.SetColor(value); }, time,
        delay, unscaledTime, updateMethod);
}

TweenCase::Ptr SpriteRendererTweenCases::DOFade(Platform::SpriteRenderer& spriteRenderer, float result,
                                                float time, float delay, bool unscaledTime,
                                                UpdateMethod updateMethod)
{
    // Only the alpha is tweened: each step puts it onto the colour the sprite has at that moment,
    // so red, green or blue changed meanwhile are kept.
    return PropertyTweenCase<Platform::SpriteRenderer, float>::Start(
        spriteRenderer, spriteRenderer.GetColor().a, result,
        [](Platform::SpriteRenderer& target, const float& value)
        { target.SetColor(target.GetColor().WithAlpha(value)); },
        time, delay, unscaledTime, updateMethod);
}

} // namespace Orchardine
