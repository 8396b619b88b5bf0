/*
 * Starts tweens of a trail's start colour, its alpha and its start width, each through
 * PropertyTweenCase with the value at the call as the start. The end colour and end width are
 * never touched.
 */
#include "core/tween/TrailRendererTweenCases.h"

#include "core/tween/PropertyTweenCase.h"

namespace Orchardine
{

using Platform::Color;
using Platform::TrailRenderer;

TweenCase::Ptr TrailRendererTweenCases::DOColor(TrailRenderer& trailRenderer, const Color& result, float time,
                                                float delay, bool unscaledTime, UpdateMethod updateMethod)
{
    // Alpha is part of the tweened colour, so the result's alpha has to be the one wanted at the
    // end.
    return PropertyTweenCase<TrailRenderer, Color>::Start(
        trailRenderer, trailRenderer.StartColor(), result,
        [](TrailRenderer& target, const Color& value) { target.SetStartColor(value); }, time, delay,
        unscaledTime, updateMethod);
}

TweenCase::Ptr TrailRendererTweenCases::DOFade(TrailRenderer& trailRenderer, float result, float time,
                                               float delay, bool unscaledTime, UpdateMethod updateMethod)
{
    // Takes the start colour afresh on each step and swaps in the new alpha, so other colour
    // changes made during the fade survive.
    return PropertyTweenCase<TrailRenderer, float>::Start(
        trailRenderer, trailRenderer.StartColor().a, result,
        [](TrailRenderer& target, const float& value)
        { target.SetStartColor(target.StartColor().WithAlpha(value)); },
        time, delay, unscaledTime, updateMethod);
}

TweenCase::Ptr TrailRendererTweenCases::DOWidth(TrailRenderer& trailRenderer, float result, float time,
                                                float delay, bool unscaledTime, UpdateMethod updateMethod)
{
    // Only the start width changes, so the trail's taper changes along with it while the tween
    // runs.
    return PropertyTweenCase<TrailRenderer, float>::Start(
        trailRenderer, trailRenderer.StartWidth(), result,
        [](TrailRenderer& target, const float& value) { target.SetStartWidth(value); }, time, delay,
        unscaledTime, updateMethod);
}

} // namespace Orchardine
