/*
 * Checks that the tutorial boards have tiles where the tutorial's script points, first on the
 * authored assets and then on boards with known faults. Both tests set the asset root, load a
 * level database and then load or check the tutorial data against it, in that order, because the
 * boards refer to the database's levels and tile kinds. The asset root is static state, so the
 * fixture clears it after each test.
 */
#include "core/assets/AssetLoader.h"
#include "game/level/data/LevelDatabaseLoader.h"
#include "game/level/data/TutorialLevelsData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace Orchardine
{
namespace
{

const std::filesystem::path SOURCE(ORCHARDINE_SOURCE_DIR);

class TutorialLevels : public ::testing::Test
{
protected:
    // Runs even when an ASSERT has ended the test early, so the next test does not inherit this
    // root.
    void TearDown() override { AssetLoader::SetRoot({}); }
};

// Compares the layer as well, since tiles on different layers can share x and y. Null means that
// no tile stands at the position.
const PreloadedLevelData::Tile* At(const PreloadedLevelData& layout, const ElementPosition& position)
{
    for (const auto& tile : layout.Tiles())
        if (tile.ElementPosition().EqualsWithLayer(position)) return &tile;
    return nullptr;
}

TEST_F(TutorialLevels, TheAuthoredBoardsPutTheScriptsTilesWhereItPoints)
{
    AssetLoader::SetRoot(SOURCE / "assets");
    const LevelDatabase database = LevelDatabaseLoader::Load();
    const TutorialLevelsData tutorial = TutorialLevelsData::Load(database);

    for (const ElementPosition& position : TutorialLevelsData::FIRST_LEVEL_APPLE_POSITIONS)
    {
        const auto* tile = At(tutorial.firstPreloadedLevelData, position);
        // A missing tile ends the test here, because the lines below dereference it.
        ASSERT_NE(tile, nullptr) << position.ToString();
        ASSERT_NE(tile->TileData(), nullptr);
        EXPECT_EQ(tile->TileData()->Name(), "apple");
    }
    for (const ElementPosition& position : TutorialLevelsData::FIRST_LEVEL_CHEESE_POSITIONS)
    {
        const auto* tile = At(tutorial.firstPreloadedLevelData, position);
        ASSERT_NE(tile, nullptr) << position.ToString();
        EXPECT_EQ(tile->TileData()->Name(), "cheese");
    }
    const auto* pyramid =
        At(tutorial.thirdPreloadedLevelData, TutorialLevelsData::SECOND_LEVEL_PYRAMID_POSITION);
    ASSERT_NE(pyramid, nullptr);
    // The pyramid tile is of the dock tile's kind, so picking it leaves one to find with the hint.
    EXPECT_EQ(pyramid->TileID(), TutorialLevelsData::DOCK_TILE_ID);
    EXPECT_EQ(tutorial.backgroundData.Name(), "orchard_morning");
    // The first board's apples are uncovered: nothing stands on its top layer.
    EXPECT_EQ(tutorial.firstLevelData.layers[0].GetAmountOfFilledCells(), 0);
}

TEST_F(TutorialLevels, BrokenBoardsAreReportedByFieldAndTheLoadStops)
{
    AssetLoader::SetRoot(SOURCE / "tests/game/level_data/fixtures");
    const LevelDatabase database = LevelDatabaseLoader::Load("good/LevelDatabase.json");
    // Plain loading only parses the file. TutorialLevelsData::Load throws on this same file below,
    // so the faulty boards could not reach Check that way.
    const TutorialLevelsData broken = AssetLoader::Load<TutorialLevelsData>("broken/TutorialLevels.json");
    std::vector<std::string> lines;
    // Check returns all problems instead of stopping at the first. Its last argument is put in
    // front of each message, so a short made-up name does.
    for (const AssetError& problem : TutorialLevelsData::Check(broken, database, "t.json"))
        lines.push_back(problem.what());
    // Further problems may be reported as well; these six have to be among them. In the fifth, the
    // dock's tile is counted too: the board has one tile of kind 0, which makes 2, one short of a
    // set.
    for (const char* expected :
         {"t.json: firstPreloadedLevelData.tiles[0].elementPosition: (x:1, y:0, layerId:0) is an empty cell "
          "of the level",
          "t.json: firstPreloadedLevelData.tiles[1].tileID: no tile kind 9 in the database (it has 4)",
          "t.json: firstPreloadedLevelData: no tile for the filled cell (x:0, y:1, layerId:1)",
          "t.json: firstPreloadedLevelData: the script's apple tile at (x:0, y:1, layerId:1) is missing",
          "t.json: thirdPreloadedLevelData: tile kind 0 has 2 tiles with the one put into the dock, not a "
          "multiple of 3",
          "t.json: thirdPreloadedLevelData: the script's lower-layer tile at (x:1, y:1, layerId:0) is "
          "missing"})
        EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end()) << expected;

    // The same database serves both calls, so it is the board file that decides whether Load
    // throws.
    EXPECT_THROW(TutorialLevelsData::Load(database, "broken/TutorialLevels.json"), AssetError);
    EXPECT_NO_THROW(TutorialLevelsData::Load(database, "good/TutorialLevels.json"));
}

} // namespace
} // namespace Orchardine
