#include "platform/core/Time.h"

#include <utility>

namespace Orchardine::Platform
{

std::chrono::system_clock::time_point Time::UtcNow()
{
    return wallClock ? wallClock() : std::chrono::system_clock::now();
}

void Time::SetWallClock(WallClock clock)
{
    wallClock = std::move(clock);
}

void Time::Reset()
{
    deltaTime = 0;
    unscaledDeltaTime = 0;
    timeScale = 1;
    frameCount = 0;
    time = 0;
    unscaledTime = 0;
    inFixedStep = false;
}

} // namespace Orchardine::Platform
