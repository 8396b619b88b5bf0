#pragma once

#include "core/tween/AnimationCurve.h"
#include "core/tween/IEasingFunction.h"

#include <string>

namespace Orchardine
{

// A named, authored easing curve. The curve is read over its whole length: progress p is evaluated
// at p × the time of its last key.
class CustomEasingFunction final : public IEasingFunction
{
public:
    CustomEasingFunction() = default;
    CustomEasingFunction(std::string name, AnimationCurve easingCurve);

    // Recomputes the curve's length after the curve was edited.
    void Init() { totalEasingTime = easingCurve.LastKeyTime(); }

    float Interpolate(float p) const override { return easingCurve.Evaluate(p * totalEasingTime); }

    const std::string& Name() const { return name; }
    const AnimationCurve& EasingCurve() const { return easingCurve; }
    float TotalEasingTime() const { return totalEasingTime; }

private:
    std::string name;
    AnimationCurve easingCurve;
    float totalEasingTime = 0;
};

} // namespace Orchardine
