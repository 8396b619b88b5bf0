#pragma once

#include "modules/power_ups/PUSettings.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Orchardine
{

// The authored list of power-ups; its order is the order of the buttons. The asset
// ({"activateSound": ..., "powerUps": [{"type": "Undo", ...}, ...]}) names each entry's type, and the game
// makes the settings class of that type, which reads the entry's fields.
class PUDatabase
{
public:
    // Makes the (empty) settings of a power-up type; none for a type the game does not have.
    using SettingsFactory = std::function<std::unique_ptr<PUSettings>(PUType)>;

    std::vector<std::unique_ptr<PUSettings>> powerUps;
    // The sound of a successful use (a clip name; empty plays none), unless a power-up has its own.
    std::string activateSound;

    // Reads the asset; an unknown or repeated type is an AssetError naming the entry.
    static PUDatabase Load(const std::filesystem::path& relative, const SettingsFactory& makeSettings);
    // Reads it from a parsed document.
    static PUDatabase Read(const AssetReader& in, const SettingsFactory& makeSettings);
};

} // namespace Orchardine
