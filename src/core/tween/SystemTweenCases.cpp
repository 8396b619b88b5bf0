/*
 * Builds and starts the tweens that have no scene object to depend on: delays, value drivers,
 * frame counts and waits. Each factory makes one of the private cases, attaches the completion
 * callback where there is one, sets the times and starts the tween, in that order. Timed cases run
 * for the duration they are given, while waiting cases get ENDLESS_DURATION and either call
 * Complete from Invoke or leave that to their callback. Cases with no end value to deliver have an
 * empty DefaultComplete.
 */
#include "core/tween/SystemTweenCases.h"

#include "core/tween/TweenMath.h"

#include <utility>

namespace Orchardine
{

namespace
{
// Does nothing on its steps or at its end; the completion callback attached by DelayedCall is the
// whole effect.
class DelayedCallCase final : public TweenCase
{
public:
    DelayedCallCase() { alwaysValid = true; }
    bool Validate() override { return true; }
    void Invoke(float) override {}
    void DefaultComplete() override {}
};

template <class TValue, class TCallback> class DriverCase final : public TweenCase
{
public:
    DriverCase(TValue startValue, TValue resultValue, TCallback callback)
        : startValue(startValue), resultValue(resultValue), callback(std::move(callback))
    {
        alwaysValid = true;
    }
    bool Validate() override { return true; }
    void Invoke(float) override
    {
        callback(TweenMath::LerpUnclamped(startValue, resultValue, Interpolate(state)));
    }
    // Passes the stored result instead of an interpolated value, so the last call is exact
    // whatever the easing yields at the end.
    void DefaultComplete() override { callback(resultValue); }

private:
    TValue startValue;
    TValue resultValue;
    TCallback callback;
};

// Writes the eased value straight into a float the caller keeps alive for the tween's run.
class FloatTargetCase final : public TweenCase
{
public:
    FloatTargetCase(float startValue, float resultValue, float& target)
        : startValue(startValue), change(resultValue - startValue), resultValue(resultValue), target(&target)
    {
        alwaysValid = true;
    }
    bool Validate() override { return true; }
    // From 2 to 10 the change is 8, so an eased state of 0.5 writes 6.
    void Invoke(float) override { *target = startValue + change * Interpolate(state); }
    void DefaultComplete() override { *target = resultValue; }

private:
    float startValue;
    float change;
    float resultValue;
    float* target;
};

class NextFrameCase final : public TweenCase
{
public:
    explicit NextFrameCase(int frames) : framesLeft(frames) { alwaysValid = true; }
    bool Validate() override { return true; }
    void Invoke(float) override
    {
        // Decrements before testing, so a count of 1 completes on the first step and a count of 3
        // on the third.
        if (--framesLeft <= 0) Complete();
    }
    void DefaultComplete() override {}

private:
    int framesLeft;
};

class WaitForConditionCase final : public TweenCase
{
public:
    explicit WaitForConditionCase(TweenCaseCallback callback) : callback(std::move(callback))
    {
        alwaysValid = true;
    }
    bool Validate() override { return true; }
    // The callback receives the tween itself because nothing here tests a condition; the callback
    // has to call Complete when its wait is over.
    void Invoke(float) override { callback(*this); }
    void DefaultComplete() override {}

private:
    TweenCaseCallback callback;
};

class AsyncOperationCase final : public TweenCase
{
public:
    explicit AsyncOperationCase(std::shared_ptr<Platform::AsyncOperation> operation)
        : operation(std::move(operation))
    {
    }
    // Validity depends on the pointer here, unlike in the other cases. Invoke dereferences the
    // operation without a test of its own, so a null one must be turned away by this check.
    bool Validate() override { return operation != nullptr; }
    void Invoke(float) override
    {
        if (operation->IsDone()) Complete();
    }
    void DefaultComplete() override {}

private:
    std::shared_ptr<Platform::AsyncOperation> operation;
};

} // namespace

TweenCase::Ptr SystemTweenCases::DelayedCall(float delay, SimpleCallback callback, bool unscaledTime,
                                             UpdateMethod updateMethod)
{
    auto tween = TweenCase::Make<DelayedCallCase>();
    tween->OnComplete(std::move(callback));
    // The wait is passed as the tween's duration with a start delay of 0, so the callback runs at
    // the end of the run.
    return tween->Configure(delay, 0, unscaledTime, updateMethod).StartTween();
}

TweenCase::Ptr SystemTweenCases::DoFloat(float startValue, float resultValue, float time,
                                         SimpleFloatCallback callback, float delay, bool unscaledTime,
                                         UpdateMethod updateMethod)
{
    auto tween =
        TweenCase::Make<DriverCase<float, SimpleFloatCallback>>(startValue, resultValue, std::move(callback));
    return tween->Configure(time, delay, unscaledTime, updateMethod).StartTween();
}

TweenCase::Ptr SystemTweenCases::DoFloat(float startValue, float resultValue, float time, float& target,
                                         float delay, bool unscaledTime, UpdateMethod updateMethod)
{
    auto tween = TweenCase::Make<FloatTargetCase>(startValue, resultValue, target);
    return tween->Configure(time, delay, unscaledTime, updateMethod).StartTween();
}

TweenCase::Ptr SystemTweenCases::DOAction(SimpleFloatCallback action, float time, float delay,
                                          bool unscaledTime, UpdateMethod updateMethod)
{
    // Driving from 0 to 1 makes the interpolated value equal to the eased progress itself.
    return DoFloat(0.0f, 1.0f, time, std::move(action), delay, unscaledTime, updateMethod);
}

TweenCase::Ptr SystemTweenCases::DoColor(const Platform::Color& startValue,
                                         const Platform::Color& resultValue, float time,
                                         TweenColorCallback callback, float delay, bool unscaledTime,
                                         UpdateMethod updateMethod)
{
    auto tween = TweenCase::Make<DriverCase<Platform::Color, TweenColorCallback>>(startValue, resultValue,
                                                                                  std::move(callback));
    return tween->Configure(time, delay, unscaledTime, updateMethod).StartTween();
}

TweenCase::Ptr SystemTweenCases::NextFrame(SimpleCallback callback, int framesOffset, bool unscaledTime,
                                           UpdateMethod updateMethod)
{
    // An offset of 2 gives a count of 3; zero and negative offsets both give 1, so at least one
    // step is always waited for.
    auto tween = TweenCase::Make<NextFrameCase>(1 + (framesOffset > 0 ? framesOffset : 0));
    tween->OnComplete(std::move(callback));
    return tween->Configure(TweenCase::ENDLESS_DURATION, 0, unscaledTime, updateMethod).StartTween();
}

TweenCase::Ptr SystemTweenCases::DoWaitForCondition(TweenCaseCallback callback, bool unscaledTime,
                                                    UpdateMethod updateMethod)
{
    auto tween = TweenCase::Make<WaitForConditionCase>(std::move(callback));
    return tween->Configure(TweenCase::ENDLESS_DURATION, 0, unscaledTime, updateMethod).StartTween();
}

TweenCase::Ptr SystemTweenCases::OnCompleted(std::shared_ptr<Platform::AsyncOperation> operation,
                                             SimpleCallback callback, bool unscaledTime,
                                             UpdateMethod updateMethod)
{
    auto tween = TweenCase::Make<AsyncOperationCase>(std::move(operation));
    // Attached before the start, so an operation that is already done still finds its callback in
    // place.
    tween->OnComplete(std::move(callback));
    return tween->Configure(TweenCase::ENDLESS_DURATION, 0, unscaledTime, updateMethod).StartTween();
}

} // namespace Orchardine
