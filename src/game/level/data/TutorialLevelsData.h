#pragma once

#include "core/assets/AssetError.h"
#include "game/level/data/BackgroundData.h"
#include "game/level/data/ElementPosition.h"
#include "game/level/data/LevelData.h"
#include "game/level/data/PreloadedLevelData.h"

#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace Orchardine
{

class LevelDatabase;

// The two scripted levels of the first-level tutorial with their fixed layouts and background.
// The script points at fixed cells, so the layouts must put tiles there; its second level also
// gets one tile of kind DOCK_TILE_ID straight into the dock, which counts towards that kind's sets.
struct TutorialLevelsData
{
    static constexpr const char* DEFAULT_PATH = "levels/TutorialLevels.json";
    static constexpr std::int32_t DOCK_TILE_ID = 0;
    // First level: the row picked first (the apples), then the row unlocked after it (the cheese).
    static constexpr std::array<ElementPosition, 3> FIRST_LEVEL_APPLE_POSITIONS{
        ElementPosition{0, 1, 1}, ElementPosition{1, 1, 1}, ElementPosition{2, 1, 1}};
    static constexpr std::array<ElementPosition, 3> FIRST_LEVEL_CHEESE_POSITIONS{
        ElementPosition{0, 0, 1}, ElementPosition{1, 0, 1}, ElementPosition{2, 0, 1}};
    // Second level: the top tile whose pick opens the lower layer.
    static constexpr ElementPosition SECOND_LEVEL_PYRAMID_POSITION{1, 1, 0};

    Orchardine::BackgroundData backgroundData;
    LevelData firstLevelData;
    PreloadedLevelData firstPreloadedLevelData;
    LevelData thirdLevelData;
    PreloadedLevelData thirdPreloadedLevelData;

    // Reads the file and checks it against the database; the first problem is an AssetError.
    static TutorialLevelsData Load(const LevelDatabase& database,
                                   const std::filesystem::path& relative = DEFAULT_PATH);
    // Every problem of the tutorial levels: the layout invariants but the cell count, each layout
    // tile on a filled cell of a valid kind and every filled cell with one tile, every kind's tiles
    // (with the dock tile) in threes, and tiles at the cells the script names.
    static std::vector<AssetError> Check(const TutorialLevelsData& data, const LevelDatabase& database,
                                         const std::string& file);
};

void ReadAsset(const AssetReader& in, TutorialLevelsData& out);

} // namespace Orchardine
