#pragma once

#include "platform/core/Event.h"

#include <chrono>
#include <functional>

namespace Orchardine
{

// The level's optional countdown, owned by the level controller, which advances it every frame.
// A running countdown stops while `IsPaused` answers true (an open pop-up page) and raises
// `OnTimerFinished` once when it runs out.
class GameplayTimer
{
public:
    using TimeSpan = std::chrono::milliseconds;

    float MaxTime() const { return maxTime; }
    float CurrentTime() const { return currentTime; }
    TimeSpan CurrentTimeSpan() const { return currentTimeSpan; }
    bool IsActive() const { return isActive; }

    // Running from the full time; raises no event.
    void StartTimer();
    // Advances by the frame's duration (nothing unless active or while paused).
    void Tick();
    // Advances by `deltaSeconds`; Tick with the frame's game time.
    void Tick(float deltaSeconds);
    void Pause() { isActive = false; }
    void Resume() { isActive = true; }
    void SetMaxTime(float value) { maxTime = value; }
    // Stopped and back at the full time.
    void Reset();

    // What stops a running countdown without stopping it for good (the page framework's pop-up state).
    void SetPauseQuery(std::function<bool()> query) { pauseQuery = std::move(query); }

    static TimeSpan ToTimeSpan(float seconds);

    Platform::Event<> OnTimerFinished;
    Platform::Event<TimeSpan> OnTimeSpanChanged;

private:
    float maxTime = 0;
    float currentTime = 0;
    TimeSpan currentTimeSpan{0};
    bool isActive = false;
    std::function<bool()> pauseQuery;
};

} // namespace Orchardine
