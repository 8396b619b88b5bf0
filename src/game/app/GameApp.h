#pragma once

#include "platform/app/LaunchOptions.h"

namespace Orchardine
{

// The game's process: runs one GameSession (assets, scenes, the main loop, the script or the
// autoplay bot) to its end and prints why it stopped, if it failed. Returns the exit code: 0, 1
// when start-up fails (a malformed asset, no display, a data folder in use by another copy), 2
// when a script line is bad or fails or --data-dir names a file.
class GameApp
{
public:
    static int Run(const Platform::LaunchOptions& options);
};

} // namespace Orchardine
