#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace Orchardine
{

// What the player sees now, as JSON: the pages shown, the level record, the board, the dock, whether
// a level is being played, the coins, the lives (count, capacity, infinite mode, seconds to the
// next life or null when none is being restored), the advertisements shown, and the frame number. Written by
// `--state` and the script's `state` step.
class GameStateSnapshot
{
public:
    static nlohmann::ordered_json Take();
    // Writes the snapshot to `file`; false with the reason.
    static bool Write(const std::string& file, std::string& error);
};

} // namespace Orchardine
