#include "core/tween/SystemTweenCases.h"

#include "core/tween/TweenMath.h"

#include <limits>
#include <utility>

namespace Orchardine
{

namespace
{
// Long enough that a wait never reaches its end by time.
constexpr float ENDLESS_DURATION = std::numeric_limits<float>::max();

class DelayedCallCase final : public TweenCase
{
public:
    bool Validate() override { return true; }
    void Invoke(float) override {}
    void DefaultComplete() override {}
    using TweenCase::Configure;
};

template <class TValue, class TCallback> class DriverCase final : public TweenCase
{
public:
    DriverCase(TValue startValue, TValue resultValue, TCallback callback)
        : startValue(startValue), resultValue(resultValue), callback(std::move(callback))
    {
    }
    bool Validate() override { return true; }
    void Invoke(float) override
    {
        callback(TweenMath::LerpUnclamped(startValue, resultValue, Interpolate(state)));
    }
    void DefaultComplete() override { callback(resultValue); }
    using TweenCase::Configure;

private:
    TValue startValue;
    TValue resultValue;
    TCallback callback;
};

class NextFrameCase final : public TweenCase
{
public:
    explicit NextFrameCase(int frames) : framesLeft(frames) {}
    bool Validate() override { return true; }
    void Invoke(float) override
    {
        if (--framesLeft <= 0) Complete();
    }
    void DefaultComplete() override {}
    using TweenCase::Configure;

private:
    int framesLeft;
};

class WaitForConditionCase final : public TweenCase
{
public:
    explicit WaitForConditionCase(TweenCaseCallback callback) : callback(std::move(callback)) {}
    bool Validate() override { return true; }
    void Invoke(float) override { callback(*this); }
    void DefaultComplete() override {}
    using TweenCase::Configure;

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
    bool Validate() override { return operation != nullptr; }
    void Invoke(float) override
    {
        if (operation->IsDone()) Complete();
    }
    void DefaultComplete() override {}
    using TweenCase::Configure;

private:
    std::shared_ptr<Platform::AsyncOperation> operation;
};

template <class TCase>
TweenCase::Ptr Start(std::shared_ptr<TCase> tween, float time, float delay, bool unscaledTime,
                     UpdateMethod updateMethod)
{
    tween->Configure(time, delay, unscaledTime, updateMethod);
    return tween->StartTween();
}
} // namespace

TweenCase::Ptr SystemTweenCases::DelayedCall(float delay, SimpleCallback callback, bool unscaledTime,
                                             UpdateMethod updateMethod)
{
    auto tween = std::make_shared<DelayedCallCase>();
    tween->OnComplete(std::move(callback));
    return Start(std::move(tween), delay, 0, unscaledTime, updateMethod);
}

TweenCase::Ptr SystemTweenCases::DoFloat(float startValue, float resultValue, float time,
                                         SimpleFloatCallback callback, float delay, bool unscaledTime,
                                         UpdateMethod updateMethod)
{
    auto tween = std::make_shared<DriverCase<float, SimpleFloatCallback>>(startValue, resultValue,
                                                                          std::move(callback));
    return Start(std::move(tween), time, delay, unscaledTime, updateMethod);
}

TweenCase::Ptr SystemTweenCases::DoColor(const Platform::Color& startValue,
                                         const Platform::Color& resultValue, float time,
                                         TweenColorCallback callback, float delay, bool unscaledTime,
                                         UpdateMethod updateMethod)
{
    auto tween = std::make_shared<DriverCase<Platform::Color, TweenColorCallback>>(startValue, resultValue,
                                                                                   std::move(callback));
    return Start(std::move(tween), time, delay, unscaledTime, updateMethod);
}

TweenCase::Ptr SystemTweenCases::NextFrame(SimpleCallback callback, int framesOffset, bool unscaledTime,
                                           UpdateMethod updateMethod)
{
    auto tween = std::make_shared<NextFrameCase>(1 + (framesOffset > 0 ? framesOffset : 0));
    tween->OnComplete(std::move(callback));
    return Start(std::move(tween), ENDLESS_DURATION, 0, unscaledTime, updateMethod);
}

TweenCase::Ptr SystemTweenCases::DoWaitForCondition(TweenCaseCallback callback, bool unscaledTime,
                                                    UpdateMethod updateMethod)
{
    auto tween = std::make_shared<WaitForConditionCase>(std::move(callback));
    return Start(std::move(tween), ENDLESS_DURATION, 0, unscaledTime, updateMethod);
}

TweenCase::Ptr SystemTweenCases::OnCompleted(std::shared_ptr<Platform::AsyncOperation> operation,
                                             SimpleCallback callback, bool unscaledTime,
                                             UpdateMethod updateMethod)
{
    auto tween = std::make_shared<AsyncOperationCase>(std::move(operation));
    tween->OnComplete(std::move(callback));
    return Start(std::move(tween), ENDLESS_DURATION, 0, unscaledTime, updateMethod);
}

} // namespace Orchardine
