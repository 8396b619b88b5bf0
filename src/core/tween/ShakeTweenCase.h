#pragma once

#include "core/tween/TweenCaseFunction.h"
#include "platform/core/Random.h"

#include <glm/glm.hpp>

namespace Orchardine
{

// Jitters a position (a 3D local position or a 2D anchored position) around where it started: every
// step puts it at a random point up to `magnitude` away, the reach fading to nothing as the eased
// state goes to 1; it ends exactly where it started.
template <class TBaseObject, class TValue>
class ShakeTweenCase final : public TweenCaseFunction<TBaseObject, TValue>
{
public:
    using Apply = void (*)(TBaseObject&, const TValue&);

    ShakeTweenCase(TBaseObject& target, const TValue& origin, float magnitude, Apply apply)
        : TweenCaseFunction<TBaseObject, TValue>(target, origin, origin), magnitude(magnitude), apply(apply)
    {
    }

    void Invoke(float) override
    {
        TBaseObject* target = this->tweenObject.Get();
        if (!target) return;
        float reach = magnitude * (1.0f - this->Interpolate(this->state));
        apply(*target, this->startValue + InsideUnitBall() * reach);
    }

    void DefaultComplete() override
    {
        if (TBaseObject* target = this->tweenObject.Get()) apply(*target, this->startValue);
    }

private:
    // A point drawn evenly from the unit disc or ball.
    static TValue InsideUnitBall()
    {
        for (;;)
        {
            TValue point;
            for (int axis = 0; axis < TValue::length(); ++axis)
                point[axis] = Platform::Random::Range(-1.0f, 1.0f);
            if (glm::dot(point, point) <= 1.0f) return point;
        }
    }

    float magnitude;
    Apply apply;
};

} // namespace Orchardine
