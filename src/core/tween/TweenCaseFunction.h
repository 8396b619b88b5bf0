#pragma once

#include "core/tween/TweenCase.h"
#include "core/tween/TweenMath.h"
#include "platform/core/GameObject.h"
#include "platform/core/WeakRef.h"

#include <type_traits>

namespace Orchardine
{

// Base of every property tween: the animated object (a scene object or a component, held weakly so
// that its destruction kills the tween), the property's value when the tween was created and the
// value it ends at.
template <class TBaseObject, class TValue> class TweenCaseFunction : public TweenCase
{
public:
    bool Validate() override { return tweenObject.IsAlive(); }
    Platform::GameObject* ParentObject() const override
    {
        TBaseObject* target = tweenObject.Get();
        if constexpr (std::is_same_v<TBaseObject, Platform::GameObject>)
            return target;
        else
            return target ? &target->GetGameObject() : nullptr;
    }

    TBaseObject* TweenObject() const { return tweenObject.Get(); }
    const TValue& StartValue() const { return startValue; }
    const TValue& ResultValue() const { return resultValue; }

protected:
    TweenCaseFunction(TBaseObject& target, const TValue& startValue, const TValue& resultValue)
        : tweenObject(&target), startValue(startValue), resultValue(resultValue)
    {
    }

    // start + (result − start) × eased state, unclamped.
    TValue EasedValue() const
    {
        return TweenMath::LerpUnclamped(startValue, resultValue, Interpolate(state));
    }

    Platform::WeakRef<TBaseObject> tweenObject;
    TValue startValue;
    TValue resultValue;
};

} // namespace Orchardine
