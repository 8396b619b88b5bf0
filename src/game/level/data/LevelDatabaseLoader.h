#pragma once

#include "core/assets/AssetError.h"
#include "game/level/data/LevelDatabase.h"

#include <filesystem>
#include <string>
#include <vector>

namespace Orchardine
{

// Reads the level database asset and the level files it lists, and checks them: every level
// against the layout invariants, and the database as a whole (at least one level and one level
// flagged useInRandomizer, a tile kind unlocked at every level index, backgrounds in ascending
// order, one effect component per kind).
//
// The database file holds the tile kinds, effect entries, backgrounds, colours and "levels", the
// level files in play order relative to the database file's folder.
class LevelDatabaseLoader
{
public:
    static constexpr const char* DEFAULT_PATH = "levels/LevelDatabase.json";

    // The game's load: the first problem ends it with an AssetError naming the file (for a level,
    // with its index), the field and what is wrong. Two effect components of one kind are left to
    // the level controller, which logs them and keeps the first.
    static LevelDatabase Load(const std::filesystem::path& relative = DEFAULT_PATH);
    // The same reading, but every problem is collected and the reading goes on (a level that cannot
    // be read stays in the list as an empty level, so indices keep their meaning).
    static LevelDatabase LoadAll(const std::filesystem::path& relative, std::vector<AssetError>& problems);

    // Writes elementsPerLevel of every changed level back into its file, leaving the rest of the
    // file as it was, and clears the change marks.
    static void SaveChangedLevels(LevelDatabase& database);

    // "…/level_004.json (level index 3)": how messages name a level's file.
    static std::string LevelLabel(const std::string& levelFile, int index);

private:
    static LevelDatabase Read(const std::filesystem::path& relative, std::vector<AssetError>* problems);
};

} // namespace Orchardine
