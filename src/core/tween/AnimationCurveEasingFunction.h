#pragma once

#include "core/tween/AnimationCurve.h"
#include "core/tween/IEasingFunction.h"

namespace Orchardine
{

// Eases with an authored curve read over its whole length (p × the time of its last key).
class AnimationCurveEasingFunction final : public IEasingFunction
{
public:
    explicit AnimationCurveEasingFunction(AnimationCurve curve);

    float Interpolate(float p) const override { return curve.Evaluate(p * totalEasingTime); }

    const AnimationCurve& Curve() const { return curve; }
    float TotalEasingTime() const { return totalEasingTime; }

private:
    AnimationCurve curve;
    float totalEasingTime;
};

} // namespace Orchardine
