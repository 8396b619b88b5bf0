/*
 * Stores the name and curve, then measures the curve so Interpolate can scale progress.
 */
#include "core/tween/CustomEasingFunction.h"

#include <utility>

namespace Orchardine
{

CustomEasingFunction::CustomEasingFunction(std::string name, AnimationCurve easingCurve)
    : name(std::move(name)), easingCurve(std::move(easingCurve))
{
    Init();
}

} // namespace Orchardine
