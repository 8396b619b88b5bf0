/*
 * Counts a duration down on a delayed tween and runs the queued callbacks when it ends. Both ways
 * to the end, the delay firing or the constructor finding no tween, go through Complete. Disable,
 * which the destructor also calls, empties the queue and kills the delay.
 */
#include "modules/power_ups/PUTimer.h"

#include "core/tween/Tween.h"
#include "platform/core/Time.h"

#include <algorithm>
#include <cmath>

namespace Orchardine
{

PUTimer::PUTimer(float duration, SimpleCallback onCompleted)
    : duration(duration), startTime(Platform::Time::GameTime())
{
    if (onCompleted) callbacks->push_back(std::move(onCompleted));
    std::weak_ptr<std::vector<SimpleCallback>> pending = callbacks;
    tweenCase = Tween::DelayedCall(duration,
                                   [this, pending]
                                   {
                                       if (pending.lock()) Complete(); // else the timer is gone
                                   });
    // No time to count down, or no tween runner: the countdown is over at once.
    if (!tweenCase && !completed) Complete();
}

void PUTimer::Complete()
{
    completed = true;
    std::vector<SimpleCallback> run;
    // The loop runs over a local list, so a callback that calls Disable does not clear what is
    // being walked.
    run.swap(*callbacks);
    for (SimpleCallback& callback : run)
        callback();
}

PUTimer::~PUTimer()
{
    Disable();
}

float PUTimer::State() const
{
    if (completed || !tweenCase) return 1.0f;
    return tweenCase->State();
}

std::string PUTimer::Seconds() const
{
    // With a duration of 10 and a State of 0.26, 7.4 seconds are left and show as 7; the last 0.4
    // shows as 0.
    float left = duration - duration * State();
    return std::to_string(static_cast<long long>(std::lround(std::max(0.0f, left))));
}

void PUTimer::Pause()
{
    if (tweenCase && tweenCase->IsActive()) tweenCase->Pause();
}

void PUTimer::Resume()
{
    if (tweenCase && tweenCase->IsActive()) tweenCase->Resume();
}

void PUTimer::OnCompleted(SimpleCallback callback)
{
    if (!callback) return;
    if (!completed && isActive)
        callbacks->push_back(std::move(callback));
    else
        callback();
}

void PUTimer::Disable()
{
    isActive = false;
    callbacks->clear();
    if (tweenCase && tweenCase->IsActive()) tweenCase->Kill();
}

} // namespace Orchardine
