#pragma once

#include <chrono>
#include <functional>

namespace Orchardine::Platform
{

// Frame timing, set by the engine at the start of every frame and read by everything else.
class Time
{
public:
    using WallClock = std::function<std::chrono::system_clock::time_point()>;

    static float DeltaTime() { return inFixedStep ? fixedDeltaTime * timeScale : deltaTime; }
    static float UnscaledDeltaTime() { return inFixedStep ? fixedDeltaTime : unscaledDeltaTime; }
    static float FixedDeltaTime() { return fixedDeltaTime; }
    static float TimeScale() { return timeScale; }
    static void SetTimeScale(float value) { timeScale = value < 0 ? 0 : value; }
    static long FrameCount() { return frameCount; }
    // Game time since start (advances with the time scale).
    static double GameTime() { return time; }
    // Real time since start, ignoring the time scale.
    static double UnscaledTime() { return unscaledTime; }
    // Seconds since the process started, read now: the real clock for an engine on the system
    // clock (its frames' unscaled time lags behind when a frame took longer than the largest
    // step), the unscaled time on a manual clock.
    static double RealtimeSinceStartup();
    static float MaximumDeltaTime() { return maximumDeltaTime; }
    static bool InFixedTimeStep() { return inFixedStep; }

    // The wall clock (UTC) plus the offset below; replaceable so that tests and headless runs
    // control real-time timers.
    static std::chrono::system_clock::time_point UtcNow();
    static void SetWallClock(WallClock clock);
    // Moves the wall clock by `seconds` (forwards or backwards) on top of earlier moves, as a
    // player changing the device's clock would; SetWallClock leaves the offset as it is.
    static void MoveWallClock(double seconds);
    static void ResetWallClockOffset() { wallClockOffset = {}; }
    static std::chrono::system_clock::duration WallClockOffset() { return wallClockOffset; }

private:
    friend class Engine;
    static void Reset();

    static inline float deltaTime = 0;
    static inline float unscaledDeltaTime = 0;
    static inline float fixedDeltaTime = 0.02f;
    static inline float timeScale = 1;
    static inline long frameCount = 0;
    static inline double time = 0;
    static inline double unscaledTime = 0;
    static inline float maximumDeltaTime = 1.0f / 3.0f;
    static inline bool inFixedStep = false;
    static inline bool realClock = false;
    static inline WallClock wallClock;
    static inline std::chrono::system_clock::duration wallClockOffset{};
};

} // namespace Orchardine::Platform
