#pragma once

#include "core/runtime/Callbacks.h"
#include "core/tween/TweenCase.h"
#include "core/tween/UpdateMethod.h"
#include "platform/core/AsyncOperation.h"
#include "platform/core/Color.h"

#include <functional>
#include <memory>

namespace Orchardine
{

using TweenColorCallback = std::function<void(const Platform::Color&)>;
using TweenCaseCallback = std::function<void(TweenCase&)>;

// Tweens without a scene target: the cases behind Tween's delayed calls, drivers and waits. Each
// operation creates the tween and starts it.
class SystemTweenCases
{
public:
    // Runs `callback` when `delay` has passed; the tween itself changes nothing.
    static TweenCase::Ptr DelayedCall(float delay, SimpleCallback callback, bool unscaledTime = false,
                                      UpdateMethod updateMethod = UpdateMethod::Frame);
    // Calls `callback` with start + (result − start) × eased state on every step.
    static TweenCase::Ptr DoFloat(float startValue, float resultValue, float time,
                                  SimpleFloatCallback callback, float delay = 0, bool unscaledTime = false,
                                  UpdateMethod updateMethod = UpdateMethod::Frame);
    // Writes start + (result − start) × eased state into `target` on every step, and exactly the
    // result at the end: no callback. The caller keeps `target` alive while the tween runs (or
    // kills the tween first).
    static TweenCase::Ptr DoFloat(float startValue, float resultValue, float time, float& target,
                                  float delay = 0, bool unscaledTime = false,
                                  UpdateMethod updateMethod = UpdateMethod::Frame);
    // Calls `action` with the eased progress (0 to 1) on every step; at the end with exactly 1.
    static TweenCase::Ptr DOAction(SimpleFloatCallback action, float time, float delay = 0,
                                   bool unscaledTime = false,
                                   UpdateMethod updateMethod = UpdateMethod::Frame);
    static TweenCase::Ptr DoColor(const Platform::Color& startValue, const Platform::Color& resultValue,
                                  float time, TweenColorCallback callback, float delay = 0,
                                  bool unscaledTime = false, UpdateMethod updateMethod = UpdateMethod::Frame);
    // Completes, running `callback`, after 1 + `framesOffset` updates of its holder.
    static TweenCase::Ptr NextFrame(SimpleCallback callback, int framesOffset = 0, bool unscaledTime = false,
                                    UpdateMethod updateMethod = UpdateMethod::Frame);
    // Calls `callback` with the tween on every update until someone completes or kills it.
    static TweenCase::Ptr DoWaitForCondition(TweenCaseCallback callback, bool unscaledTime = false,
                                             UpdateMethod updateMethod = UpdateMethod::Frame);
    // Completes, running `callback`, in the first update that finds the operation done.
    static TweenCase::Ptr OnCompleted(std::shared_ptr<Platform::AsyncOperation> operation,
                                      SimpleCallback callback, bool unscaledTime = true,
                                      UpdateMethod updateMethod = UpdateMethod::Frame);
};

} // namespace Orchardine
