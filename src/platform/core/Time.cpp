/*
 * Answers real-time and wall-clock queries and resets the frame state. Wall time is the installed
 * or system clock plus an offset that successive moves add up in.
 */
#include "platform/core/Time.h"

#include <utility>

namespace Orchardine::Platform
{
namespace
{
// Taken while the program is being loaded, before main.
const std::chrono::steady_clock::time_point processStart = std::chrono::steady_clock::now();
} // namespace

double Time::RealtimeSinceStartup()
{
    if (!realClock) return unscaledTime;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - processStart).count();
}

std::chrono::system_clock::time_point Time::UtcNow()
{
    return (wallClock ? wallClock() : std::chrono::system_clock::now()) + wallClockOffset;
}

void Time::MoveWallClock(double seconds)
{
    wallClockOffset += std::chrono::duration_cast<std::chrono::system_clock::duration>(
        std::chrono::duration<double>(seconds));
}

void Time::SetWallClock(WallClock clock)
{
    wallClock = std::move(clock);
}

// Clears the wall clock offset along with the frame values, but keeps the installed wall clock,
// the realClock choice and the fixed and maximum steps.
void Time::Reset()
{
    deltaTime = 0;
    unscaledDeltaTime = 0;
    timeScale = 1;
    frameCount = 0;
    time = 0;
    unscaledTime = 0;
    inFixedStep = false;
    wallClockOffset = {};
}

} // namespace Orchardine::Platform
