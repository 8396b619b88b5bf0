#pragma once

#include "core/tween/TweenCaseFunction.h"
#include "core/tween/UpdateMethod.h"

#include <memory>

namespace Orchardine
{

// A property tween that writes start + (result − start) × eased state through `apply` and the exact
// result at the end. Most operations of the families are one of these with their own `apply`.
template <class TBaseObject, class TValue>
class PropertyTweenCase final : public TweenCaseFunction<TBaseObject, TValue>
{
public:
    using Apply = void (*)(TBaseObject&, const TValue&);

    PropertyTweenCase(TBaseObject& target, const TValue& startValue, const TValue& resultValue, Apply apply)
        : TweenCaseFunction<TBaseObject, TValue>(target, startValue, resultValue), apply(apply)
    {
    }

    // Creates the tween from the property's current value and starts it.
    static TweenCase::Ptr Start(TBaseObject& target, const TValue& startValue, const TValue& resultValue,
                                Apply apply, float time, float delay, bool unscaledTime,
                                UpdateMethod updateMethod)
    {
        return TweenCase::Make<PropertyTweenCase>(target, startValue, resultValue, apply)
            ->Configure(time, delay, unscaledTime, updateMethod)
            .StartTween();
    }

    void Invoke(float) override
    {
        if (TBaseObject* target = this->tweenObject.Get()) apply(*target, this->EasedValue());
    }

    void DefaultComplete() override
    {
        if (TBaseObject* target = this->tweenObject.Get()) apply(*target, this->resultValue);
    }

private:
    Apply apply;
};

} // namespace Orchardine
