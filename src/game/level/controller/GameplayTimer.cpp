/*
 * Counts down in float seconds and keeps a rounded millisecond copy for its change events.
 * StartTimer and Reset load both from maxTime, so a new maximum must be set before them.
 */
#include "game/level/controller/GameplayTimer.h"

#include "platform/core/Time.h"

#include <cmath>

namespace Orchardine
{

GameplayTimer::TimeSpan GameplayTimer::ToTimeSpan(float seconds)
{
    return TimeSpan(static_cast<TimeSpan::rep>(std::llround(static_cast<double>(seconds) * 1000.0)));
}

void GameplayTimer::StartTimer()
{
    isActive = true;
    currentTime = maxTime;
    currentTimeSpan = ToTimeSpan(maxTime);
}

void GameplayTimer::Reset()
{
    isActive = false;
    currentTime = maxTime;
    currentTimeSpan = ToTimeSpan(maxTime);
}

void GameplayTimer::Tick()
{
    Tick(Platform::Time::DeltaTime());
}

void GameplayTimer::Tick(float deltaSeconds)
{
    if (!isActive) return;
    if (pauseQuery && pauseQuery()) return;

    currentTime -= deltaSeconds;
    if (currentTime > 0)
    {
        // Listeners hear of a change in the seconds part, not of each tick: 60000 ms to 59984 ms
        // goes from 0 to 59 and fires, 59984 to 59968 stays at 59.
        auto previousSeconds = std::chrono::duration_cast<std::chrono::seconds>(currentTimeSpan).count() % 60;
        currentTimeSpan = ToTimeSpan(currentTime);
        auto seconds = std::chrono::duration_cast<std::chrono::seconds>(currentTimeSpan).count() % 60;
        if (seconds != previousSeconds) OnTimeSpanChanged.Invoke(currentTimeSpan);
        return;
    }

    isActive = false;
    currentTime = 0;
    currentTimeSpan = TimeSpan(0);
    OnTimerFinished.Invoke();
}

} // namespace Orchardine
