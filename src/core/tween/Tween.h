#pragma once

#include "core/runtime/Callbacks.h"
#include "core/tween/SystemTweenCases.h"
#include "core/tween/TweenCase.h"
#include "core/tween/TweenCaseCollection.h"
#include "core/tween/TweenManager.h"
#include "core/tween/UpdateMethod.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/core/RoutineScheduler.h"

#include <memory>
#include <span>

namespace Orchardine
{

// The tween runner: a component on the start-up object (kept across scene loads) that advances the
// frame holder in Update, the physics holder in FixedUpdate and the late holder in LateUpdate. The
// static operations act on the one live runner; without one they do nothing and return nothing.
class Tween : public Platform::Component
{
public:
    // Becomes the live runner with holders of these capacities and moves its object to the scene
    // that survives loads.
    void Init(int updateCount, int fixedUpdateCount, int lateUpdateCount);

    static Tween* Instance() { return instance; }
    static TweenManager* Manager() { return manager.get(); }

    // Runs `callback` after `delay` seconds; a delay of 0 or less runs it at once and returns nothing.
    static TweenCase::Ptr DelayedCall(float delay, SimpleCallback callback, bool unscaledTime = false,
                                      UpdateMethod tweenType = UpdateMethod::Frame);
    static TweenCase::Ptr DoFloat(float startValue, float resultValue, float time,
                                  SimpleFloatCallback callback, float delay = 0, bool unscaledTime = false,
                                  UpdateMethod tweenType = UpdateMethod::Frame);
    // The same into a float the caller keeps alive while the tween runs: no callback per step.
    static TweenCase::Ptr DoFloat(float startValue, float resultValue, float time, float& target,
                                  float delay = 0, bool unscaledTime = false,
                                  UpdateMethod tweenType = UpdateMethod::Frame);
    static TweenCase::Ptr DoColor(const Platform::Color& startValue, const Platform::Color& resultValue,
                                  float time, TweenColorCallback callback, bool unscaledTime = false,
                                  UpdateMethod tweenType = UpdateMethod::Frame);
    // Runs `callback` after 1 + `framesOffset` updates of the holder of `updateMethod`.
    static TweenCase::Ptr NextFrame(SimpleCallback callback, int framesOffset = 0, bool unscaledTime = false,
                                    UpdateMethod updateMethod = UpdateMethod::Frame);
    static TweenCase::Ptr DoWaitForCondition(TweenCaseCallback callback, bool unscaledTime = false,
                                             UpdateMethod tweenType = UpdateMethod::Frame);

    // Every tween started until EndTweenCaseCollection joins the returned collection.
    static std::shared_ptr<TweenCaseCollection> BeginTweenCaseCollection();
    static void EndTweenCaseCollection();

    static void Pause(UpdateMethod method);
    static void Resume(UpdateMethod method);
    static void PauseAll();
    static void ResumeAll();
    // Kills every stored tween of one holder, or of all; termination callbacks run.
    static void Remove(UpdateMethod method);
    static void RemoveAll();
    // Empties every holder without running any callback, and ends collection mode.
    static void KillAll();

    // Runs a timed routine on the runner; the handle stays safe after the routine ended.
    static Platform::RoutineHandle InvokeRoutine(Platform::Routine routine);
    static void StopCustomRoutine(Platform::RoutineHandle handle);

    // The three holders, indexed by UpdateMethod; empty without a runner.
    static std::span<TweensHolder> Tweens();

protected:
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Advance(UpdateMethod method);

    static inline Tween* instance = nullptr;
    static inline std::unique_ptr<TweenManager> manager;
};

} // namespace Orchardine
