/*
 * Sets up a tween, starts it and carries it through the ways it can end. Once started, it is
 * handed to the manager, whose holder for the chosen update method stores it. Reaching progress 1
 * or a call to Complete leads to Finish, which writes the end value, runs the completion callback
 * and then kills the tween; Kill marks it for removal by its holder, runs the termination callback
 * and informs its collection. Callbacks are taken out of their slots before they run, so each runs
 * once and may itself restart or kill the tween.
 */
#include "core/tween/TweenCase.h"

#include "core/tween/AnimationCurveEasingFunction.h"
#include "core/tween/Tween.h"
#include "core/tween/TweenCaseCollection.h"
#include "core/tween/TweenManager.h"
#include "core/tween/TweensHolder.h"

#include <algorithm>
#include <utility>

namespace Orchardine
{

namespace
{
// Null when there is no manager; callers then leave the holder step out.
TweensHolder* HolderOf(int updateMethodIndex)
{
    TweenManager* manager = Tween::Manager();
    return manager ? &manager->Holder(static_cast<UpdateMethod>(updateMethodIndex)) : nullptr;
}
} // namespace

TweenCase::TweenCase() = default;

TweenCase::Extras& TweenCase::GetExtras()
{
    if (!extras) extras = Platform::MakePoolPtr<Extras>();
    return *extras;
}

TweenCase::Ptr TweenCase::SetEasing(Ease::Type type)
{
    easeType = type;
    // Interpolate prefers `customEase` over `easeType`, so the built-in curve takes effect only
    // once this is null. It is cleared before its owner is released, so it never points at a
    // destroyed function.
    customEase = nullptr;
    if (extras) extras->easeOwner.reset();
    return shared_from_this();
}

TweenCase::Ptr TweenCase::SetCurveEasing(const AnimationCurve& curve)
{
    return SetCustomEasing(std::make_shared<AnimationCurveEasingFunction>(curve));
}

TweenCase::Ptr TweenCase::SetCustomEasing(std::shared_ptr<const IEasingFunction> function)
{
    if (!function) return SetEasing(Ease::Type::Linear);
    // The plain pointer is what Interpolate reads; the owner stored next keeps the function alive.
    // It has to be read before the move empties `function`.
    customEase = function.get();
    GetExtras().easeOwner = std::move(function);
    return shared_from_this();
}

TweenCase::Ptr TweenCase::SetDelay(float seconds)
{
    delay = seconds;
    // A tween already under way waits the whole new delay, then goes on from the progress it had
    // reached.
    currentDelay = 0;
    return shared_from_this();
}

TweenCase::Ptr TweenCase::SetDuration(float seconds)
{
    // Progress is kept as a fraction, so a change midway affects only what is left: at state 0.5,
    // a new duration of 2 leaves 1 second to run.
    duration = seconds;
    return shared_from_this();
}

TweenCase::Ptr TweenCase::SetUnscaledMode(bool unscaled)
{
    isUnscaled = unscaled;
    return shared_from_this();
}

TweenCase::Ptr TweenCase::SetUpdateMethod(Orchardine::UpdateMethod method)
{
    // A stored tween stays with its holder: the holder is where Kill finds it.
    if (activeId == -1) updateMethodIndex = static_cast<int>(method);
    return shared_from_this();
}

TweenCase::Ptr TweenCase::OnComplete(SimpleCallback callback)
{
    GetExtras().completedCallback = std::move(callback);
    return shared_from_this();
}

TweenCase::Ptr TweenCase::OnTerminated(SimpleCallback callback)
{
    GetExtras().terminatedCallback = std::move(callback);
    return shared_from_this();
}

TweenCase::Ptr TweenCase::OnTimeReached(float t, SimpleCallback callback)
{
    GetExtras().callbackData.push_back({t, std::move(callback), false});
    return shared_from_this();
}

TweenCase::Ptr TweenCase::Pause()
{
    isPaused = true;
    return shared_from_this();
}

TweenCase::Ptr TweenCase::Resume()
{
    isPaused = false;
    return shared_from_this();
}

TweenCase::Ptr TweenCase::Restart()
{
    // Callbacks that have already run are not brought back: a tween restarted after completion
    // needs OnComplete set again.
    state = 0;
    currentDelay = 0;
    isCompleted = false;
    isPaused = false;
    if (activeId == -1) return StartTween();
    // Killed during this update but not yet removed: keep it stored and running.
    if (isKilling)
        if (TweensHolder* holder = HolderOf(updateMethodIndex)) holder->CancelKilling(this);
    return shared_from_this();
}

void TweenCase::Kill()
{
    // Stops a nested or repeated call from marking the tween twice. A tween that is not stored
    // never gets this flag, but its emptied callback slots make a second call harmless.
    if (isKilling) return;
    // Cleared before any callback runs, because the collection counts active members and would
    // otherwise still count this one.
    isActive = false;
    if (activeId != -1)
        if (TweensHolder* holder = HolderOf(updateMethodIndex))
        {
            isKilling = true;
            holder->MarkForKilling(this);
        }
    if (!extras) return;
    extras->completedCallback = nullptr;
    // Both are taken out before either runs, so a termination callback that calls Kill again
    // cannot trigger them twice. The local `owner` also keeps the collection alive during its
    // notification.
    SimpleCallback terminated = std::exchange(extras->terminatedCallback, nullptr);
    std::shared_ptr<TweenCaseCollection> owner = std::exchange(extras->collection, nullptr);
    if (terminated) terminated();
    if (owner) owner->OnTweenTerminated();
}

void TweenCase::Complete()
{
    // A killed tween stays stopped: once its holder dropped it, it is neither killing nor completed.
    if (!isActive || isKilling || isCompleted) return;
    isPaused = false;
    // Jumps straight to the end without going through Step, so progress callbacks that have not
    // fired yet are skipped.
    state = 1;
    // Must be set before Finish, which kills the tween only while this flag is still true.
    isCompleted = true;
    Finish();
}

TweenCase::Ptr TweenCase::StartTween()
{
    Ptr self = shared_from_this();
    // Already stored: adding it again would give one tween two places.
    if (activeId != -1) return self;
    if (TweenManager* manager = Tween::Manager()) manager->AddTween(self);
    return self;
}

TweenCase& TweenCase::Configure(float time, float delaySeconds, bool unscaledTime,
                                Orchardine::UpdateMethod method)
{
    duration = time;
    delay = delaySeconds;
    currentDelay = 0;
    isUnscaled = unscaledTime;
    if (activeId == -1) updateMethodIndex = static_cast<int>(method);
    return *this;
}

// Runs due callbacks in the order they were added, not by threshold: with 0.8 added before 0.3, a
// step from 0.2 to 0.9 runs the 0.8 one first.
void TweenCase::FireTimeCallbacks()
{
    // By index: a callback may add callbacks or clear the list.
    for (size_t i = 0; extras && i < extras->callbackData.size(); ++i)
    {
        TimeCallback& entry = extras->callbackData[i];
        if (entry.fired || entry.t > state) continue;
        entry.fired = true;
        // Moved to a local because a callback that adds another may make the vector reallocate,
        // leaving `entry` dangling.
        SimpleCallback callback = std::exchange(entry.callback, nullptr);
        if (callback) callback();
    }
}

void TweenCase::Finish()
{
    // Comes first so that the completion callback already sees the exact end value.
    DefaultComplete();
    SimpleCallback completed = extras ? std::exchange(extras->completedCallback, nullptr) : nullptr;
    if (completed) completed();
    if (isCompleted) Kill(); // a completion callback may have restarted it
}

void TweenCase::DropCallbacks()
{
    // `easeOwner` is left in place, since `customEase` may still point at the function it owns.
    if (!extras) return;
    extras->completedCallback = nullptr;
    extras->terminatedCallback = nullptr;
    extras->callbackData.clear();
    extras->collection.reset();
}

} // namespace Orchardine
