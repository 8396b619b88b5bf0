#pragma once

#include "core/runtime/Callbacks.h"
#include "core/tween/AnimationCurve.h"
#include "core/tween/Ease.h"
#include "core/tween/IEasingFunction.h"
#include "platform/core/BlockPool.h"
#include "core/tween/UpdateMethod.h"
#include "platform/core/GameObject.h"
#include "platform/core/WeakRef.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

namespace Orchardine
{

class TweenCaseCollection;
class TweensHolder;

// One tween: changes a value over `duration` seconds after `delay`, shaped by an easing curve, in
// game or real time, and reports its end. Tweens are created by the families' operations (or by game
// code deriving from this class, always through TweenCase::Make, which takes them from the tween
// pool) and live in the holder of their update method from StartTween until they complete or are
// killed; a caller may keep the pointer for as long as it likes and ask it whether it is still
// active.
//
// The setters return the tween so that calls chain:
//     scaleTweenCase = TransformTweenCases::DOScale(transform, 1.2f, 0.3f)
//                          ->SetEasing(Ease::Type::BackOut)->OnComplete([this] { Open(); });
class TweenCase : public std::enable_shared_from_this<TweenCase>
{
public:
    using Ptr = std::shared_ptr<TweenCase>;

    // A new tween of type T (derived from TweenCase), its storage from the tween pool.
    template <class T, class... Args> static std::shared_ptr<T> Make(Args&&... args)
    {
        return std::allocate_shared<T>(Platform::PoolAllocator<T>(), std::forward<Args>(args)...);
    }

    virtual ~TweenCase() = default;
    TweenCase(const TweenCase&) = delete;
    TweenCase& operator=(const TweenCase&) = delete;

    int ActiveID() const { return activeId; }
    bool IsActive() const { return isActive; }
    float CurrentDelay() const { return currentDelay; }
    float Delay() const { return delay; }
    float State() const { return state; }
    float Duration() const { return duration; }
    bool IsPaused() const { return isPaused; }
    bool IsUnscaled() const { return isUnscaled; }
    bool IsCompleted() const { return isCompleted; }
    bool IsKilling() const { return isKilling; }
    int UpdateMethodIndex() const { return updateMethodIndex; }
    Orchardine::UpdateMethod GetUpdateMethod() const
    {
        return static_cast<Orchardine::UpdateMethod>(updateMethodIndex);
    }
    // The animated object, or nullptr when there is none or it was destroyed.
    virtual Platform::GameObject* ParentObject() const { return nullptr; }

    Ptr SetEasing(Ease::Type type);
    // Eases with an authored curve, evaluated at p × the time of its last key.
    Ptr SetCurveEasing(const AnimationCurve& curve);
    Ptr SetCustomEasing(std::shared_ptr<const IEasingFunction> function);
    // Sets the delay and restarts its count.
    Ptr SetDelay(float seconds);
    Ptr SetDuration(float seconds);
    Ptr SetUnscaledMode(bool unscaled);
    // Only matters before the tween is started.
    Ptr SetUpdateMethod(Orchardine::UpdateMethod method);
    // Replaces the completion callback; it runs once, at completion.
    Ptr OnComplete(SimpleCallback callback);
    // Replaces the termination callback; it runs once, when the tween is killed (which also
    // follows completion).
    Ptr OnTerminated(SimpleCallback callback);
    // Adds a one-shot callback that runs in the first update whose progress reaches `t`.
    Ptr OnTimeReached(float t, SimpleCallback callback);
    Ptr Pause();
    Ptr Resume();
    // Progress 0, delay count 0, not completed, not paused; stores it again when it is not stored.
    Ptr Restart();

    // Stops now, once per run: drops the completion callback, runs and drops the termination
    // callback; the holder removes it at the end of its current (or next) update.
    void Kill();
    // When running (stored, neither killed nor completed): jumps to the end value, runs the
    // completion callback, then kills the tween.
    void Complete();

    // The tween's easing applied to `p`: a built-in curve directly, any other through its function.
    float Interpolate(float p) const
    {
        return customEase ? customEase->Interpolate(p) : Ease::Interpolate(p, easeType);
    }

    // Stores the tween in the holder of its update method. Without a tween runner it is never
    // stored and never runs.
    virtual Ptr StartTween();
    // Whether the animated target still exists.
    virtual bool Validate() = 0;
    // Applies the value for the current state.
    virtual void Invoke(float deltaTime) = 0;
    // Applies the exact end value.
    virtual void DefaultComplete() = 0;

    // Sets duration, delay, time mode and update method in one go, as the families' operations do
    // before they start a new case: `Configure(...).StartTween()`.
    TweenCase& Configure(float time, float delaySeconds, bool unscaledTime, Orchardine::UpdateMethod method);

    // The duration of waits that end only when something completes them.
    static constexpr float ENDLESS_DURATION = std::numeric_limits<float>::max();

protected:
    TweenCase();

    // Everything an update reads sits here, next to the derived case's own fields; the rest lives
    // in `extras`, made on first use.
    float state = 0;
    float duration = 0;
    float delay = 0;
    float currentDelay = 0;
    int activeId = -1;
    int updateMethodIndex = 0;
    bool isActive = false;
    bool isPaused = false;
    bool isUnscaled = false;
    bool isCompleted = false;
    bool isKilling = false;
    bool alwaysValid = false;                    // a case without a target: Validate is not asked
    Ease::Type easeType = Ease::Type::Linear;    // the built-in curve, unless `customEase` is set
    const IEasingFunction* customEase = nullptr; // a curve that `extras` keeps alive

private:
    friend class TweensHolder;
    friend class TweenCaseCollection;

    struct TimeCallback
    {
        float t;
        SimpleCallback callback;
        bool fired;
    };

    // One update's progress: delay first, then state, progress callbacks, value and completion.
    void Step(float deltaTime)
    {
        if (delay > 0 && delay > currentDelay)
        {
            currentDelay += deltaTime;
            return;
        }
        // A long step is capped at the end: the state never passes 1.
        float advance = duration > 0 ? deltaTime / duration : 1.0f;
        state = std::min(1.0f, state + advance);
        if (extras && !extras->callbackData.empty()) FireTimeCallbacks();
        if (state >= 1.0f) isCompleted = true;
        if (!isActive) return; // killed by a progress callback
        Invoke(deltaTime);
        if (isCompleted && !isKilling) Finish();
    }
    void FireTimeCallbacks();
    // DefaultComplete, the completion callback, then Kill (unless the callback restarted it).
    void Finish();
    // Forgets every callback and collection without running any (KillAll, runner shutdown).
    void DropCallbacks();

    struct Extras
    {
        SimpleCallback completedCallback;
        SimpleCallback terminatedCallback;
        std::vector<TimeCallback> callbackData;
        std::shared_ptr<TweenCaseCollection> collection;
        std::shared_ptr<const IEasingFunction> easeOwner; // a curve that is not built in
    };

    Extras& GetExtras();

    Platform::PoolPtr<Extras> extras;
};

} // namespace Orchardine
