/*
 * Stores the curve, then caches the stored copy's last key time for Interpolate.
 */
#include "core/tween/AnimationCurveEasingFunction.h"

#include <utility>

namespace Orchardine
{

AnimationCurveEasingFunction::AnimationCurveEasingFunction(AnimationCurve curve)
    : curve(std::move(curve)), totalEasingTime(this->curve.LastKeyTime())
{
}

} // namespace Orchardine
