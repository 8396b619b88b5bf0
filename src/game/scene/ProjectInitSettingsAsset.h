#pragma once

#include "core/startup/ProjectInitSettings.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Orchardine
{

class AssetReader;

// The authored init settings: the list of init modules with each module's settings, in the order
// they run. Each slot is {"module": name, "settings": {...}} or null for an empty slot. The modules
// that ask the save store for objects must come after "Save Controller".
class ProjectInitSettingsAsset
{
public:
    static constexpr const char* ASSET_PATH = "startup/ProjectInitSettings.json";

    // Reads the asset into module objects; bad data is an AssetError naming the file and field.
    static std::unique_ptr<ProjectInitSettings> Load(const std::filesystem::path& relative = ASSET_PATH);

    // The module names a slot may use.
    static std::vector<std::string> ModuleNames();
};

void ReadAsset(const AssetReader& in, ProjectInitSettings& out);

} // namespace Orchardine
