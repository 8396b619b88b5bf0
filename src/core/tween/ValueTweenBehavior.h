#pragma once

#include "core/tween/TweenBehavior.h"
#include "core/tween/TweenMath.h"

namespace Orchardine
{

// A loop behaviour of one property of type TValue: the legs' values between the origin and `target`.
// A derived behaviour reads and writes the property.
template <class TValue> class ValueTweenBehavior : public TweenBehavior
{
public:
    TValue target{}; // authored

protected:
    // Reads the property; false when the object has nothing to animate.
    virtual bool Read(TValue& value) = 0;
    virtual void Write(const TValue& value) = 0;

    bool CaptureOrigin() override { return Read(origin); }

    void ApplyLoop(int leg, float t) override
    {
        const TValue& from = type == Type::To ? origin : target;
        const TValue& to = type == Type::To ? target : origin;
        // An increment leg goes on from where the one before ended, one whole change further each time.
        float progress = loopType == LoopType::Increment ? t + static_cast<float>(leg) : t;
        Write(TweenMath::LerpUnclamped(from, to, progress));
    }

private:
    TValue origin{};
};

} // namespace Orchardine
