#pragma once

#include "platform/core/Coroutine.h"

#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

namespace Orchardine::Platform
{

// What a suspended routine waits for.
struct RoutineWait
{
    enum class Kind
    {
        None,
        Frames,      // resume after `frames` frame updates
        Seconds,     // game time reaches `until`
        RealSeconds, // unscaled time reaches `until`
        EndOfFrame,  // after the frame's late update and drawing
        FixedStep,   // after the next physics step
        Condition,   // `condition` returns true (checked once per frame)
        Child        // the routine `child` has ended
    };
    Kind kind = Kind::None;
    int frames = 0;
    double until = 0;
    long setFrame = 0;
    std::function<bool()> condition;
    int child = 0;
};

// A timed routine: a C++20 coroutine that `co_await`s the waits below. It starts running when it is
// handed to the scheduler (Component::StartRoutine, Tween::InvokeRoutine) and runs on the main loop.
class Routine
{
public:
    struct promise_type
    {
        RoutineWait wait;
        std::exception_ptr error;

        Routine get_return_object()
        {
            return Routine(co::coroutine_handle<promise_type>::from_promise(*this));
        }
        co::suspend_always initial_suspend() noexcept { return {}; }
        co::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = co::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle(handle) {}
    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Routine& operator=(Routine&& other) noexcept
    {
        if (this != &other)
        {
            if (handle) handle.destroy();
            handle = std::exchange(other.handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine()
    {
        if (handle) handle.destroy();
    }

    bool IsValid() const { return static_cast<bool>(handle); }
    Handle Release() { return std::exchange(handle, {}); }

    // Awaiting a routine inside another runs it as a child and resumes the parent when it ends.
    bool await_ready() const noexcept { return !handle; }
    void await_suspend(Handle parent);
    void await_resume() const noexcept {}

private:
    Handle handle;
};

namespace Detail
{
long CurrentFrame();
double CurrentTime(bool unscaled);
} // namespace Detail

// Base of the simple waits: sets the promise's wait and suspends.
struct RoutineAwaiter
{
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle)
    {
        wait.setFrame = Detail::CurrentFrame();
        handle.promise().wait = std::move(wait);
    }
    void await_resume() const noexcept {}
};

// Waits `seconds` of game time (frozen while the time scale is 0).
inline RoutineAwaiter WaitForSeconds(double seconds)
{
    RoutineWait w;
    w.kind = RoutineWait::Kind::Seconds;
    w.until = Detail::CurrentTime(false) + seconds;
    return {std::move(w)};
}

// Waits `seconds` of real time, ignoring the time scale.
inline RoutineAwaiter WaitForSecondsRealtime(double seconds)
{
    RoutineWait w;
    w.kind = RoutineWait::Kind::RealSeconds;
    w.until = Detail::CurrentTime(true) + seconds;
    return {std::move(w)};
}

// Waits `count` frame updates (1: the next frame).
inline RoutineAwaiter WaitFrames(int count = 1)
{
    RoutineWait w;
    w.kind = RoutineWait::Kind::Frames;
    w.frames = count < 1 ? 1 : count;
    return {std::move(w)};
}

inline RoutineAwaiter NextFrame()
{
    return WaitFrames(1);
}

inline RoutineAwaiter WaitForEndOfFrame()
{
    RoutineWait w;
    w.kind = RoutineWait::Kind::EndOfFrame;
    return {std::move(w)};
}

inline RoutineAwaiter WaitForFixedUpdate()
{
    RoutineWait w;
    w.kind = RoutineWait::Kind::FixedStep;
    return {std::move(w)};
}

namespace Detail
{
// GCC 12 destroys a lambda written inside a co_await expression twice. A lambda that captures only
// references is harmless (nothing to destroy); one that captures values must be named first.
template <class F> constexpr bool SafeInCoAwait()
{
    return std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>;
}
} // namespace Detail

// Waits until `condition` is true; checked once per frame from the next frame on.
template <class F> RoutineAwaiter WaitUntil(F&& condition)
{
    static_assert(Detail::SafeInCoAwait<F>(),
                  "capture by reference only, or name the lambda first: auto ready = [p] { ... }; "
                  "co_await WaitUntil(ready); (a by-value lambda temporary in co_await is destroyed twice)");
    RoutineWait w;
    w.kind = RoutineWait::Kind::Condition;
    w.condition = std::function<bool()>(std::forward<F>(condition));
    return {std::move(w)};
}

template <class F> RoutineAwaiter WaitWhile(F&& condition)
{
    static_assert(Detail::SafeInCoAwait<F>(),
                  "capture by reference only, or name the lambda first: auto busy = [p] { ... }; "
                  "co_await WaitWhile(busy); (a by-value lambda temporary in co_await is destroyed twice)");
    std::function<bool()> keep(std::forward<F>(condition));
    RoutineWait w;
    w.kind = RoutineWait::Kind::Condition;
    w.condition = [keep = std::move(keep)] { return !keep(); };
    return {std::move(w)};
}

} // namespace Orchardine::Platform
