#pragma once

#include "core/runtime/TimeUtils.h"

namespace Orchardine
{

// The live state of the lives that listeners receive. Every setter raises RequireUpdate, so any
// change is told to the listeners at the next status update.
class LivesStatus
{
public:
    // The number of lives; may exceed the capacity after a granted life.
    int LivesCount() const { return livesCount; }
    bool InfiniteMode() const { return infiniteMode; }
    DateTime InfiniteModeDate() const { return infiniteModeDate; }
    // The remaining infinite time, as the infinite-mode timer last refreshed it.
    TimeSpan InfiniteModeTime() const { return infiniteModeTime; }
    // A life is being restored.
    bool NewLifeTimerEnabled() const { return newLifeTimerEnabled; }
    DateTime NewLifeDate() const { return newLifeDate; }
    // The time left until the next life, as the new-life timer last refreshed it.
    TimeSpan NewLifeTime() const { return newLifeTime; }
    bool RequireUpdate() const { return requireUpdate; }

    void SetLives(int value) { Set(livesCount, value); }
    void SetInfiniteModeState(bool value) { Set(infiniteMode, value); }
    void SetInfiniteModeDate(DateTime value) { Set(infiniteModeDate, value); }
    void SetInfiniteModeTime(TimeSpan value) { Set(infiniteModeTime, value); }
    void SetNewLifeTimerState(bool value) { Set(newLifeTimerEnabled, value); }
    void SetNewLifeDate(DateTime value) { Set(newLifeDate, value); }
    void SetNewLifeTime(TimeSpan value) { Set(newLifeTime, value); }
    void RequestUpdate() { requireUpdate = true; }
    void MarkAsUpdated() { requireUpdate = false; }

private:
    template <class T> void Set(T& field, T value)
    {
        field = value;
        requireUpdate = true;
    }

    int livesCount = 0;
    bool infiniteMode = false;
    DateTime infiniteModeDate = TimeUtils::FromBinary(0);
    TimeSpan infiniteModeTime{};
    bool newLifeTimerEnabled = false;
    DateTime newLifeDate = TimeUtils::FromBinary(0);
    TimeSpan newLifeTime{};
    bool requireUpdate = false;
};

} // namespace Orchardine
