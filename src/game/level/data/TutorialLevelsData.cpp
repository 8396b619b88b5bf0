/*
 * Loads the tutorial's two scripted levels and checks that each fixed layout fits its level and
 * the script. Check collects problems from CheckLevel, which compares a layout with the level's
 * cells and counts its kinds, and from CheckRow and TileAt, which look at the cells the script
 * names. Load throws the first problem found and links the tiles to their kinds only when there is
 * none.
 */
#include "game/level/data/TutorialLevelsData.h"

#include "core/assets/AssetLoader.h"
#include "game/level/data/LevelDatabase.h"
#include "game/level/data/LevelLayoutRules.h"

#include <map>

namespace Orchardine
{

namespace
{

// A linear search that compares the layer as well as x and y; the first match wins, and null means
// no tile stands there.
const PreloadedLevelData::Tile* TileAt(const PreloadedLevelData& layout, const ElementPosition& position)
{
    for (const auto& tile : layout.tiles)
        if (tile.elementPosition.EqualsWithLayer(position)) return &tile;
    return nullptr;
}

// Appends to problems instead of stopping, so one pass reports shape, position and count errors
// together. A negative dockTileId means that no tile goes into the dock.
void CheckLevel(const LevelData& level, const PreloadedLevelData& layout, const LevelDatabase& database,
                const std::string& file, const std::string& levelField, const std::string& layoutField,
                int dockTileId, std::vector<AssetError>& problems)
{
    for (const LayoutProblem& problem : LevelLayoutRules::CheckShape(level))
        problems.emplace_back(file, levelField + "." + problem.fieldPath, problem.problem);

    std::map<std::int32_t, int> perKind;
    // The dock tile is counted in advance, so the layout itself must hold 2, 5, 8 and so on of
    // that kind: 2 + 1 = 3.
    if (dockTileId >= 0) perKind[dockTileId] = 1;
    // Counts the tiles per cell in the same shape as the level, uneven rows included, so a cell
    // found through the level is also a valid index here.
    std::vector<std::vector<std::vector<int>>> placed(level.layers.size());
    for (std::size_t l = 0; l < level.layers.size(); ++l)
        for (const LayerRow& row : level.layers[l].rows)
            placed[l].emplace_back(row.cells.size(), 0);

    for (std::size_t i = 0; i < layout.tiles.size(); ++i)
    {
        const auto& tile = layout.tiles[i];
        const std::string path = layoutField + ".tiles[" + std::to_string(i) + "]";
        const ElementPosition& p = tile.elementPosition;
        // An unknown kind is left out of the count and so causes no further complaint about
        // threes, but its position is still checked below.
        if (!database.GetTile(tile.tileID))
            problems.emplace_back(file, path + ".tileID",
                                  "no tile kind " + std::to_string(tile.tileID) +
                                      " in the database (it has " + std::to_string(database.Tiles().size()) +
                                      ")");
        else
            ++perKind[tile.tileID];
        // Each lookup depends on the one before, so a bad layer, row or column all end in a null
        // cell.
        const LayerRow* row = nullptr;
        if (const Layer* layer = level.GetLayer(p.layerId)) row = layer->GetRow(p.y);
        const CellData* cell = row ? row->GetCell(p.x) : nullptr;
        if (!cell || !cell->isFilled)
        {
            problems.emplace_back(file, path + ".elementPosition",
                                  p.ToString() +
                                      (cell ? " is an empty cell of the level" : " lies outside the level"));
            // Skipping here keeps coordinates that lie outside the level from being used as
            // indices into placed.
            continue;
        }
        // Comparing with exactly 2 reports a crowded cell once: the second tile raises the
        // problem, a third or fourth adds nothing.
        if (++placed[static_cast<std::size_t>(p.layerId)][static_cast<std::size_t>(p.y)]
                    [static_cast<std::size_t>(p.x)] == 2)
            problems.emplace_back(file, path + ".elementPosition",
                                  p.ToString() + " holds an earlier tile already");
    }

    // The reverse check, from cells to tiles: a matching total could still hide one cell with two
    // tiles and another with none.
    for (std::size_t l = 0; l < level.layers.size(); ++l)
        for (std::size_t y = 0; y < level.layers[l].rows.size(); ++y)
            for (std::size_t x = 0; x < level.layers[l].rows[y].cells.size(); ++x)
                if (level.layers[l].rows[y].cells[x].isFilled && placed[l][y][x] == 0)
                    problems.emplace_back(
                        file, layoutField,
                        "no tile for the filled cell " +
                            ElementPosition(static_cast<int>(x), static_cast<int>(y), static_cast<int>(l))
                                .ToString());

    // The map holds just the kinds that occur, plus the dock's, so a database kind the layout does
    // not use raises nothing.
    for (const auto& [kind, count] : perKind)
        if (count % 3 != 0)
            problems.emplace_back(
                file, layoutField,
                "tile kind " + std::to_string(kind) + " has " + std::to_string(count) + " tiles" +
                    (kind == dockTileId ? " with the one put into the dock" : "") + ", not a multiple of 3");
}

// The three cells the script names must hold tiles of one kind, whichever kind that is; role only
// words the message.
void CheckRow(const PreloadedLevelData& layout, const std::array<ElementPosition, 3>& positions,
              const std::string& file, const std::string& layoutField, const char* role,
              std::vector<AssetError>& problems)
{
    const PreloadedLevelData::Tile* first = nullptr;
    for (const ElementPosition& position : positions)
    {
        const PreloadedLevelData::Tile* tile = TileAt(layout, position);
        if (!tile)
            problems.emplace_back(file, layoutField,
                                  std::string("the script's ") + role + " tile at " + position.ToString() +
                                      " is missing");
        else if (first && first->tileID != tile->tileID)
            problems.emplace_back(file, layoutField,
                                  std::string("the script's ") + role + " tiles are of different kinds");
        // The first tile found sets the kind for the rest. Kinds 2, 3, 3 give two problems; a
        // missing tile followed by 2, 2 gives just the missing one.
        if (tile && !first) first = tile;
    }
}

} // namespace

std::vector<AssetError> TutorialLevelsData::Check(const TutorialLevelsData& data,
                                                  const LevelDatabase& database, const std::string& file)
{
    std::vector<AssetError> problems;
    // Checked first, so this is the problem Load throws when the dock's kind is absent.
    if (!database.GetTile(DOCK_TILE_ID))
        problems.emplace_back(file, "",
                              "the script puts tile kind " + std::to_string(DOCK_TILE_ID) +
                                  " into the dock but the database has no such kind");
    CheckLevel(data.firstLevelData, data.firstPreloadedLevelData, database, file, "firstLevelData",
               "firstPreloadedLevelData", -1, problems);
    CheckLevel(data.thirdLevelData, data.thirdPreloadedLevelData, database, file, "thirdLevelData",
               "thirdPreloadedLevelData", DOCK_TILE_ID, problems);
    CheckRow(data.firstPreloadedLevelData, FIRST_LEVEL_APPLE_POSITIONS, file, "firstPreloadedLevelData",
             "apple", problems);
    CheckRow(data.firstPreloadedLevelData, FIRST_LEVEL_CHEESE_POSITIONS, file, "firstPreloadedLevelData",
             "cheese", problems);
    // One cell is named here, so its presence is tested and its kind is left open.
    if (!TileAt(data.thirdPreloadedLevelData, SECOND_LEVEL_PYRAMID_POSITION))
        problems.emplace_back(file, "thirdPreloadedLevelData",
                              "the script's lower-layer tile at " + SECOND_LEVEL_PYRAMID_POSITION.ToString() +
                                  " is missing");
    return problems;
}

TutorialLevelsData TutorialLevelsData::Load(const LevelDatabase& database,
                                            const std::filesystem::path& relative)
{
    TutorialLevelsData data = AssetLoader::Load<TutorialLevelsData>(relative);
    std::vector<AssetError> problems = Check(data, database, AssetLoader::PathOf(relative).string());
    if (!problems.empty()) throw problems.front();
    // Linking comes after the check, which has shown that every tileID is in the database, so no
    // tile keeps a null kind.
    data.firstPreloadedLevelData.Init(database);
    data.thirdPreloadedLevelData.Init(database);
    return data;
}

void ReadAsset(const AssetReader& in, TutorialLevelsData& out)
{
    in.Field("backgroundData", out.backgroundData);
    in.Field("firstLevelData", out.firstLevelData);
    in.Field("firstPreloadedLevelData", out.firstPreloadedLevelData);
    in.Field("thirdLevelData", out.thirdLevelData);
    in.Field("thirdPreloadedLevelData", out.thirdPreloadedLevelData);
}

} // namespace Orchardine
