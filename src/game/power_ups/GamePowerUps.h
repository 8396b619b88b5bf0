#pragma once

#include "modules/power_ups/PUDatabase.h"

#include <filesystem>

namespace Orchardine
{

// The game's four power-ups: the settings class and the behaviour of each type, and the authored
// database that lists them.
class GamePowerUps
{
public:
    static constexpr const char* ASSET_PATH = "power_ups/PUDatabase.json";

    // The empty settings of a type, with the template of its behaviour.
    static std::unique_ptr<PUSettings> MakeSettings(PUType type);
    // Reads the database (an AssetError names a bad entry).
    static PUDatabase Load(const std::filesystem::path& relative = ASSET_PATH);
};

} // namespace Orchardine
