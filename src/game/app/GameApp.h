#pragma once

#include "platform/app/LaunchOptions.h"

namespace Orchardine
{

// The game's process: loads the authored assets, registers the loading and game scenes, starts the
// main loop, and drives it from a script or the autoplay bot when asked. Returns the exit code:
// 0, 1 when start-up fails (a malformed asset, no display), 2 when a script step fails.
class GameApp
{
public:
    static int Run(const Platform::LaunchOptions& options);
};

} // namespace Orchardine
