/*
 * Keeps one manager of tweens behind static calls and feeds it time from the engine's update
 * callbacks. Init makes a component the live runner and builds the manager; from then on each of
 * the three update callbacks passes its own method to Advance, which moves the matching tweens on.
 * Calls that start tweens check the live runner and forward to SystemTweenCases, while pausing,
 * removal and collection calls go to the manager. Both are static state that Init sets and
 * OnDestroy clears, so before Init or after teardown these calls fall through to null, an empty
 * value or no action.
 */
#include "core/tween/Tween.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

#include <utility>

namespace Orchardine
{

void Tween::Init(int updateCount, int fixedUpdateCount, int lateUpdateCount)
{
    // A repeated Init, even from another component, empties the old holders before the manager is
    // replaced, so tweens already running do not carry over.
    if (manager) manager->KillAll();
    instance = this;
    manager = std::make_unique<TweenManager>(updateCount, fixedUpdateCount, lateUpdateCount);
    // The root is passed, so the whole hierarchy the runner sits in survives scene loads, not just
    // its own object.
    Platform::GameObject::DontDestroyOnLoad(&GetTransform().Root()->GetGameObject());
}

void Tween::Update()
{
    Advance(UpdateMethod::Frame);
}
void Tween::FixedUpdate()
{
    Advance(UpdateMethod::FixedStep);
}
void Tween::LateUpdate()
{
    Advance(UpdateMethod::LateFrame);
}

// A runner replaced by a later Init still gets engine callbacks; the instance test stops it from
// advancing the shared manager a second time per frame.
void Tween::Advance(UpdateMethod method)
{
    // Inside FixedUpdate the time reports the fixed step.
    if (instance == this && manager)
        manager->Update(method, Platform::Time::DeltaTime(), Platform::Time::UnscaledDeltaTime());
}

void Tween::OnDestroy()
{
    // A replaced runner must leave the shared state alone, since it now belongs to its successor.
    if (instance != this) return;
    // Cleared before the holders are emptied, so a tween requested during teardown is refused.
    instance = nullptr;
    if (manager) manager->KillAll();
    manager.reset();
}

TweenCase::Ptr Tween::DelayedCall(float delay, SimpleCallback callback, bool unscaledTime,
                                  UpdateMethod tweenType)
{
    // Tested before the runner, so a delay of 0 runs the callback inside this call even with no
    // runner, whereas 0.5 without one drops it. Callers must accept null in both cases.
    if (delay <= 0)
    {
        if (callback) callback();
        return nullptr;
    }
    if (!instance) return nullptr;
    return SystemTweenCases::DelayedCall(delay, std::move(callback), unscaledTime, tweenType);
}

TweenCase::Ptr Tween::DoFloat(float startValue, float resultValue, float time, SimpleFloatCallback callback,
                              float delay, bool unscaledTime, UpdateMethod tweenType)
{
    if (!instance) return nullptr;
    return SystemTweenCases::DoFloat(startValue, resultValue, time, std::move(callback), delay, unscaledTime,
                                     tweenType);
}

TweenCase::Ptr Tween::DoFloat(float startValue, float resultValue, float time, float& target, float delay,
                              bool unscaledTime, UpdateMethod tweenType)
{
    if (!instance) return nullptr;
    return SystemTweenCases::DoFloat(startValue, resultValue, time, target, delay, unscaledTime, tweenType);
}

TweenCase::Ptr Tween::DoColor(const Platform::Color& startValue, const Platform::Color& resultValue,
                              float time, TweenColorCallback callback, bool unscaledTime,
                              UpdateMethod tweenType)
{
    // The 0 is the start delay, which this overload does not offer.
    if (!instance) return nullptr;
    return SystemTweenCases::DoColor(startValue, resultValue, time, std::move(callback), 0, unscaledTime,
                                     tweenType);
}

TweenCase::Ptr Tween::NextFrame(SimpleCallback callback, int framesOffset, bool unscaledTime,
                                UpdateMethod updateMethod)
{
    if (!instance) return nullptr;
    return SystemTweenCases::NextFrame(std::move(callback), framesOffset, unscaledTime, updateMethod);
}

TweenCase::Ptr Tween::DoWaitForCondition(TweenCaseCallback callback, bool unscaledTime,
                                         UpdateMethod tweenType)
{
    if (!instance) return nullptr;
    return SystemTweenCases::DoWaitForCondition(std::move(callback), unscaledTime, tweenType);
}

std::shared_ptr<TweenCaseCollection> Tween::BeginTweenCaseCollection()
{
    return manager ? manager->BeginTweenCaseCollection() : nullptr;
}

void Tween::EndTweenCaseCollection()
{
    if (manager) manager->EndTweenCaseCollection();
}

void Tween::Pause(UpdateMethod method)
{
    if (manager) manager->Holder(method).Pause();
}

void Tween::Resume(UpdateMethod method)
{
    if (manager) manager->Holder(method).Resume();
}

void Tween::PauseAll()
{
    if (manager) manager->PauseAll();
}

void Tween::ResumeAll()
{
    if (manager) manager->ResumeAll();
}

void Tween::Remove(UpdateMethod method)
{
    if (manager) manager->Holder(method).Remove();
}

void Tween::RemoveAll()
{
    if (manager) manager->RemoveAll();
}

void Tween::KillAll()
{
    if (manager) manager->KillAll();
}

Platform::RoutineHandle Tween::InvokeRoutine(Platform::Routine routine)
{
    if (!instance) return {};
    return instance->StartRoutine(std::move(routine));
}

void Tween::StopCustomRoutine(Platform::RoutineHandle handle)
{
    if (instance) instance->StopRoutine(handle);
}

std::span<TweensHolder> Tween::Tweens()
{
    // The span owns nothing, so fetch it anew instead of keeping it across Init or OnDestroy.
    return manager ? manager->Holders() : std::span<TweensHolder>{};
}

} // namespace Orchardine
