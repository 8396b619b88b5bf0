// Loads arbitrary bytes as a level file the way the game and the level checker do: through the
// asset loader, from an assets folder holding a database with that one level, then resolves and
// measures the level if it passed. Any failure other than a reported asset error is a finding.
#include "core/assets/AssetError.h"
#include "core/assets/AssetLoader.h"
#include "game/level/data/LevelDatabaseLoader.h"
#include "game/level/data/LevelSave.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace
{
using namespace Orchardine;

const char* const DATABASE = R"({
  "levels": ["level.json"],
  "tiles": [
    {"name": "apple", "picture": "sprites/tiles/apple.png", "availableFromLevel": 0, "collectionID": 0},
    {"name": "pear", "picture": "sprites/tiles/pear.png", "availableFromLevel": 0, "collectionID": 0}
  ],
  "tileEffects": [{"effectType": "Ice", "pictures": ["sprites/effects/ice.png"]}],
  "backgroundData": [{"name": "a", "picture": "sprites/backgrounds/a.png", "availableFromLevel": 0}]
})";

// An assets folder of this process, made on the first input.
const std::filesystem::path& Root()
{
    static const std::filesystem::path root = []
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "orchardine-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        std::ofstream(std::filesystem::path(pattern) / "LevelDatabase.json") << DATABASE;
        AssetLoader::SetRoot(pattern);
        return std::filesystem::path(pattern);
    }();
    return root;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    {
        std::ofstream level(Root() / "level.json", std::ios::binary | std::ios::trunc);
        level.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    // The checker's path collects every problem; the game's stops at the first.
    std::vector<AssetError> problems;
    LevelDatabaseLoader::LoadAll("LevelDatabase.json", problems);
    LevelDatabase database;
    try
    {
        database = LevelDatabaseLoader::Load("LevelDatabase.json");
    }
    catch (const AssetError&)
    {
        return 0;
    }
    if (!problems.empty()) std::abort(); // the game accepted what the checker refused
    // What a level load and the checker's statistics do with it.
    LevelSave save;
    const int real = database.ResolveLevel(0, save);
    const LevelData* level = database.GetLevel(real);
    if (!level) std::abort();
    (void)database.AvailableForLevel(*level);
    (void)level->Difficulty();
    return 0;
}
