/*
 * Tests loading level databases from disk, checking them and writing changed levels back. A test
 * first points AssetLoader at a root folder, then calls LevelDatabaseLoader and inspects the
 * database or the errors. The root is shared by the whole process, so the fixture clears it after
 * each test. Some tests read the real assets, others the fixture files, and those that write files
 * or need a special database work in a temporary folder. Load stops at the first broken level,
 * whereas LoadAll gathers the problems and carries on.
 */
#include "core/assets/AssetLoader.h"
#include "game/level/data/LevelDatabaseLoader.h"
#include "game/level/data/LevelLayoutRules.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

namespace Orchardine
{
namespace
{

// Built from the source folder given at compile time, so the tests find their files whatever the
// working directory is.
const std::filesystem::path FIXTURES =
    std::filesystem::path(ORCHARDINE_SOURCE_DIR) / "tests/game/level_data/fixtures";
const std::filesystem::path ASSETS = std::filesystem::path(ORCHARDINE_SOURCE_DIR) / "assets";

// Holds the tests that change the asset root. TearDown also runs after a failed assertion, so a
// root set by one test cannot leak into the next. The root must be set before anything is loaded.
class AssetRoot : public ::testing::Test
{
protected:
    void UseRoot(const std::filesystem::path& root) { AssetLoader::SetRoot(root); }
    void TearDown() override { AssetLoader::SetRoot({}); }
};

using AuthoredLevelSet = AssetRoot;

TEST_F(AuthoredLevelSet, LoadsAndHoldsWhatTheGameNeeds)
{
    UseRoot(ASSETS);
    const LevelDatabase database = LevelDatabaseLoader::Load();
    EXPECT_GE(database.AmountOfLevels(), 60);
    // Lower bounds are used here so that adding levels or tiles to the assets does not break the
    // test.
    EXPECT_GE(database.Tiles().size(), 24u);
    EXPECT_EQ(database.Tiles()[0]->Name(), "apple");
    std::set<std::string> names;
    for (const auto& kind : database.Tiles())
    {
        names.insert(kind->Name());
        EXPECT_EQ(kind->Picture(), "sprites/tiles/" + kind->Name() + ".png");
    }
    EXPECT_TRUE(names.contains("cheese"));

    std::set<TileEffectType> effectKinds;
    for (const TileEffectEntry& entry : database.TileEffects())
        effectKinds.insert(entry.effectType);
    // The set proves that each of the four kinds is there. Together with the count of 4 below it
    // also proves that none is listed twice, which a set alone would hide.
    EXPECT_EQ(effectKinds, (std::set<TileEffectType>{TileEffectType::Unknown, TileEffectType::Crate,
                                                     TileEffectType::Ice, TileEffectType::Link}));
    EXPECT_EQ(database.TileEffects().size(), 4u);

    const auto& backgrounds = database.BackgroundData();
    ASSERT_GE(backgrounds.size(), 2u);
    // The order must be strictly ascending, so two backgrounds may not unlock at the same level.
    // The loop starts at 1 because each entry is compared with the one before it.
    for (std::size_t i = 1; i < backgrounds.size(); ++i)
        EXPECT_GT(backgrounds[i].AvailableFromLevel(), backgrounds[i - 1].AvailableFromLevel());

    int flagged = 0, timed = 0;
    for (const LevelData& level : database.Levels())
    {
        // Each flag adds 1 when set, which turns the two sums into counts of levels.
        flagged += level.useInRandomizer;
        timed += level.timer.enabled;
        EXPECT_TRUE(LevelLayoutRules::Check(level).empty()) << level.editorNote;
    }
    EXPECT_GE(flagged, 10);
    EXPECT_LE(flagged, 14);
    EXPECT_GT(timed, 0);
}

TEST_F(AuthoredLevelSet, StartsGentleAndIntroducesOneEffectKindAtATime)
{
    UseRoot(ASSETS);
    const LevelDatabase database = LevelDatabaseLoader::Load();
    const LevelData& first = *database.GetLevel(0);
    EXPECT_EQ(first.AmountOfLayers(), 2);
    EXPECT_LE(first.GetAmountOfFilledCells(), 24);
    EXPECT_FALSE(first.timer.enabled);

    // The first level with each effect uses no other effect.
    std::set<TileEffectType> known;
    // Levels are walked in playing order, because known holds the effects met in earlier levels
    // and decides what counts as new in this one.
    for (const LevelData& level : database.Levels())
    {
        std::set<TileEffectType> used;
        for (const Layer& layer : level.layers)
            for (const LayerRow& row : layer.rows)
                for (const CellData& cell : row.cells)
                    if (cell.effect != TileEffectType::None) used.insert(cell.effect);
        int fresh = 0;
        for (TileEffectType type : used)
            fresh += !known.contains(type);
        EXPECT_LE(fresh, 1) << level.editorNote;
        // A level that brings in a new effect must use it alone. A first Ice level that also has
        // crates would give a used size of 2 and fail, even if crates were already known.
        if (fresh == 1)
        {
            EXPECT_EQ(used.size(), 1u) << level.editorNote;
        }
        // Must come after the count above, or no effect would ever look new.
        known.insert(used.begin(), used.end());
    }
    // Hidden tiles count as an effect of their own here, beside crates, ice and links, so all four
    // have to turn up somewhere in the levels.
    EXPECT_EQ(known.size(), 4u);
}

TEST_F(AssetRoot, AGoodDatabaseReadsEveryFieldAndLevel)
{
    UseRoot(FIXTURES);
    const LevelDatabase database = LevelDatabaseLoader::Load("good/LevelDatabase.json");
    ASSERT_EQ(database.AmountOfLevels(), 3);
    const LevelData& three = *database.GetLevel(1);
    EXPECT_EQ(three.AmountOfLayers(), 3);
    EXPECT_EQ(three.elementsPerLevel, 3);
    EXPECT_EQ(three.coinsReward, 20);
    EXPECT_EQ(three.timer, (IntToggle{true, 90}));
    EXPECT_EQ(three.layers[1].rows[1].cells[1].effect, TileEffectType::Crate);
    EXPECT_EQ(three.layers[2].rows[2].cells[2].effect, TileEffectType::Ice);
    EXPECT_EQ(database.GetLevel(0)->elementsPerLevel, 8);
    EXPECT_FALSE(database.GetLevel(0)->timer.enabled);
    // A timer that is switched off still carries a value, so code must look at enabled before it
    // uses the seconds.
    EXPECT_EQ(database.GetLevel(0)->timer.value, 60);
    EXPECT_EQ(database.Tiles()[3]->AvailableFromLevel(), 2);
    EXPECT_EQ(database.BackgroundData()[1].AvailableFromLevel(), 5);
    EXPECT_EQ(database.selectedColor, Platform::Color(0.204f, 1, 0, 1));
    // The path is relative to the asset root and not to the good folder that holds the database
    // file.
    EXPECT_EQ(database.LevelFiles()[2], "levels/bigger_odd.json");
}

struct BrokenLevel
{
    const char* file;
    const char* fieldPath;
    const char* problem;
};
class BrokenLevels : public AssetRoot, public ::testing::WithParamInterface<BrokenLevel>
{
};

// The game's load stops on the level, naming its file and index, the field and the fault.
TEST_P(BrokenLevels, StopTheLoadNamingFileLevelFieldAndFault)
{
    // The database is written for each case: a good level comes first, so the broken one has index
    // 1 and the test can tell a real index from a default 0. The broken file stays among the
    // fixtures and is named by its path there. The stream is a temporary, so the file is flushed
    // and closed before the load reads it.
    Testing::TempDir dir;
    const std::filesystem::path level = FIXTURES / "levels" / GetParam().file;
    std::ofstream(dir / "LevelDatabase.json")
        << R"({"levels": ["two_layers.json", ")" << level.string() << R"("],
               "tiles": [{"name": "apple", "picture": "apple.png", "availableFromLevel": 0}],
               "tileEffects": [], "backgroundData": []})";
    std::filesystem::copy_file(FIXTURES / "levels/two_layers.json", dir / "two_layers.json");
    UseRoot(dir.Path());
    try
    {
        LevelDatabaseLoader::Load("LevelDatabase.json");
        FAIL() << "loaded " << GetParam().file;
    }
    catch (const AssetError& error)
    {
        // File, field and problem are compared separately, so a failure shows which part of the
        // message is off. The path is normalized first because the loader reports it in that form.
        EXPECT_EQ(error.File(), level.lexically_normal().string() + " (level index 1)");
        EXPECT_EQ(error.FieldPath(), GetParam().fieldPath);
        EXPECT_EQ(error.Problem(), GetParam().problem);
    }
}

// Each file has one fault, and the expected text pins the rule behind it. In wrong_size.json the
// widths 3 and 5 differ by two although the heights differ by one; 17 filled cells leave 2 over
// after five sets. A file that cannot be opened has no field to name, so its field path is empty.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, BrokenLevels,
    ::testing::Values(
        BrokenLevel{"one_layer.json", "layers", "a level needs at least two layers, found 1"},
        BrokenLevel{
            "wrong_size.json", "layers[0]",
            "is 3x3 and the bottom layer 5x4: the two sizes must differ by one cell in width and in height, "
            "both larger or both smaller"},
        BrokenLevel{"not_alternating.json", "layers[0]",
                    "is 3x3 but must be 4x4 like the bottom layer (layers alternate between two sizes)"},
        BrokenLevel{"ragged.json", "layers[0].rows[1]", "has 2 cells but row 0 of the layer has 3"},
        BrokenLevel{"not_multiple.json", "layers", "has 17 filled cells, not a multiple of 3"},
        BrokenLevel{"bottom_mismatch.json", "bottomLayerWidth", "is 10 but the bottom layer is 4 cells wide"},
        BrokenLevel{"bad_timer.json", "timer.value",
                    "a countdown needs a positive number of seconds, found 0"},
        BrokenLevel{"bad_symbol.json", "layers[0].rows[1]",
                    "unknown cell symbol 'x' at x 1 (expected . # ? C I L)"},
        BrokenLevel{"wrong_type.json", "elementsPerLevel", "expected an integer, found the string \"eight\""},
        BrokenLevel{"misspelt_field.json", "elementPerLevel", "unknown field"},
        BrokenLevel{"missing.json", "", "cannot open the file"}));

TEST(LevelLayoutRules, EffectsNeedAFilledCell)
{
    LevelData level;
    level.layers.resize(2);
    // One row of 3 above two rows of 4 keeps the size rule, so the ice on the empty cell is the
    // only shape problem. The level has 2 + 8 = 10 filled cells, which is no multiple of 3, yet
    // CheckShape does not report that.
    level.layers[0].rows.assign(
        1, LayerRow{{CellData{true}, CellData{true}, CellData{false, TileEffectType::Ice}}});
    level.layers[1].rows.assign(2,
                                LayerRow{{CellData{true}, CellData{true}, CellData{true}, CellData{true}}});
    level.bottomLayerWidth = 4;
    level.bottomLayerHeight = 2;
    const auto problems = LevelLayoutRules::CheckShape(level);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].fieldPath, "layers[0].rows[0]");
    EXPECT_EQ(problems[0].problem, "cell 2 has the effect Ice but no tile");
}

TEST_F(AssetRoot, CheckingCollectsEveryProblemAndKeepsLevelIndices)
{
    UseRoot(FIXTURES);
    std::vector<AssetError> problems;
    // Problems are added to the list instead of being thrown. Broken levels keep their place among
    // the nine, so the indices in the messages still match the database file.
    const LevelDatabase database = LevelDatabaseLoader::LoadAll("broken/LevelDatabase.json", problems);
    EXPECT_EQ(database.AmountOfLevels(), 9);
    EXPECT_EQ(database.GetLevel(7)->AmountOfLayers(), 0); // the missing file stays as an empty level
    std::vector<std::string> lines;
    for (const AssetError& problem : problems)
        lines.push_back(problem.what());
    const std::string db = (FIXTURES / "broken/LevelDatabase.json").lexically_normal().string();
    // The messages are searched for rather than compared by position, so the order in which the
    // checks run may change.
    for (const std::string& expected :
         {db + ": levels: no level is flagged useInRandomizer; level numbers beyond the last level need one",
          db + ": tiles: no tile kind is available from level index 0 (the first kind comes at index 1)",
          db + ": tiles[3].name: the name \"pear\" is used by an earlier tile kind",
          db + ": backgroundData[1].availableFromLevel: 1 is below the previous entry's 5 (backgrounds are "
               "listed in "
               "ascending order)",
          db + ": tileEffects[4].effectType: a second component of the kind Ice (the first, tileEffects[2], "
               "is used)"})
        EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end()) << expected;
    // One problem for each broken level (1 to 8) and the five of the database.
    EXPECT_EQ(problems.size(), 8u + 5u);
}

TEST_F(AssetRoot, DuplicateEffectComponentsDoNotStopTheGame)
{
    Testing::TempDir dir;
    std::filesystem::copy_file(FIXTURES / "levels/two_layers.json", dir / "two_layers.json");
    std::ofstream(dir / "LevelDatabase.json") << R"({"levels": ["two_layers.json"],
        "tiles": [{"name": "apple", "picture": "apple.png", "availableFromLevel": 0}],
        "tileEffects": [{"effectType": "Ice", "pictures": ["a.png"]}, {"effectType": "Ice", "pictures": ["b.png"]}],
        "backgroundData": []})";
    UseRoot(dir.Path());
    // LoadAll reports a second component of the same kind as a problem, but Load accepts it and
    // keeps both entries.
    EXPECT_EQ(LevelDatabaseLoader::Load("LevelDatabase.json").TileEffects().size(), 2u);
}

TEST_F(AssetRoot, ChangedDifficultiesAreWrittenBackLeavingTheRestOfTheFile)
{
    Testing::TempDir dir;
    // Saving overwrites level files, so the test works on copies and the fixtures stay as they
    // are. Both folders are needed, because the database in good refers to files in levels.
    std::filesystem::copy(FIXTURES / "good", dir / "good");
    std::filesystem::copy(FIXTURES / "levels", dir / "levels");
    UseRoot(dir.Path());
    // Read before the save, as it is the reference for what must not change.
    const nlohmann::ordered_json before = AssetLoader::ReadDocument("levels/three_layers.json");

    LevelDatabase database = LevelDatabaseLoader::Load("good/LevelDatabase.json");
    database.AdjustLevelsDifficulty();
    LevelDatabaseLoader::SaveChangedLevels(database);
    EXPECT_FALSE(database.IsChanged());

    const LevelDatabase reloaded = LevelDatabaseLoader::Load("good/LevelDatabase.json");
    // The new kind counts are drawn at random without a fixed seed, so the reloaded values are
    // compared with those in memory and not with constants.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(reloaded.GetLevel(i)->elementsPerLevel, database.GetLevel(i)->elementsPerLevel);
    nlohmann::ordered_json after = AssetLoader::ReadDocument("levels/three_layers.json");
    EXPECT_EQ(after["elementsPerLevel"], database.GetLevel(1)->elementsPerLevel);
    // With the old count put back, the two documents must be equal, which shows that the save
    // touched nothing else. ordered_json also compares the order of the keys, so a moved field
    // would fail too.
    after["elementsPerLevel"] = before["elementsPerLevel"];
    EXPECT_EQ(after, before);
    // A level file without the field gets it.
    EXPECT_TRUE(AssetLoader::ReadDocument("levels/two_layers.json").contains("elementsPerLevel"));
}

} // namespace
} // namespace Orchardine
