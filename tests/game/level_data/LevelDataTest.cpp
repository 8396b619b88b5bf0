/*
 * Tests the level data in memory and the player's saved progress. Levels come from the symbol
 * builders, or from JSON text through AssetReader, and are asked for their set counts, difficulty
 * and cells. The LevelSave tests fill a record by hand, run RecordWin or Validate on it and
 * compare the fields afterwards. Tables drive the cases with many numbers, and no test depends on
 * another.
 */
#include "LevelBuilders.h"

#include "core/assets/AssetReader.h"
#include "core/save/SaveJson.h"
#include "game/level/data/LevelData.h"
#include "game/level/data/LevelSave.h"
#include "platform/core/LogCapture.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <stdexcept>

namespace Orchardine
{
namespace
{

using Testing::MakeFlatLevel;
using Testing::MakeLevel;

struct DifficultyCase
{
    int filledCells;
    int elementsPerLevel;
    int sets;
    float difficulty;
};
class LevelDifficulty : public ::testing::TestWithParam<DifficultyCase>
{
};

TEST_P(LevelDifficulty, IsSetsPerKindAtLeastOneToOneDecimal)
{
    const DifficultyCase& c = GetParam();
    const LevelData level = MakeFlatLevel(c.filledCells, c.elementsPerLevel);
    // The set count is checked before the difficulty built on it, so a failure shows which of the
    // two steps went wrong.
    EXPECT_EQ(level.SetsAmount(), c.sets);
    EXPECT_FLOAT_EQ(level.Difficulty(), c.difficulty);
}

// Difficulty is sets divided by kinds, with a floor of 1. For 14 cells and 2 kinds, 14 / 3 gives 4
// whole sets and 4 / 2 = 2.0; for 12 cells and 8 kinds, 4 / 8 = 0.5 is lifted to 1.0.
INSTANTIATE_TEST_SUITE_P(Table, LevelDifficulty,
                         ::testing::Values(DifficultyCase{12, 8, 4, 1.0f}, // below 1 is raised to 1
                                           DifficultyCase{12, 2, 4, 2.0f},
                                           DifficultyCase{14, 2, 4, 2.0f},   // sets count whole threes
                                           DifficultyCase{15, 4, 5, 1.2f},   // 1.25: the half goes to even
                                           DifficultyCase{45, 4, 15, 3.8f},  // 3.75: the half goes to even
                                           DifficultyCase{21, 3, 7, 2.3f},   // 2.333...
                                           DifficultyCase{12, 0, 4, 4.0f})); // no kinds plays as one

TEST(LevelData, LookupsOutsideTheLevelGiveNothingAndIndexersFail)
{
    const LevelData level = MakeLevel({{"#.", "C#"}, {"###", "#?#", "..."}});
    ASSERT_EQ(level.AmountOfLayers(), 2);
    // The Get methods answer an index outside the range, negative ones included, with a null
    // pointer, while operator[] throws. Callers that probe beyond the edge must therefore use the
    // Get methods.
    EXPECT_EQ(level.GetLayer(2), nullptr);
    EXPECT_EQ(level.GetLayer(-1), nullptr);
    const Layer& top = *level.GetLayer(0);
    EXPECT_EQ(top.GetRow(2), nullptr);
    EXPECT_EQ(top[1].GetCell(2), nullptr);
    EXPECT_EQ(top[1].GetCell(-1), nullptr);
    // A cell converts to true when it is filled, and a crate counts as filled, so the C here is
    // true while the dot in row 0 is false.
    EXPECT_TRUE(top[1][0]);
    EXPECT_FALSE(top[0][1]);
    EXPECT_EQ(top[1].GetCell(0)->Effect(), TileEffectType::Crate);
    EXPECT_THROW(top[2], std::out_of_range);
    EXPECT_THROW(top[0][2], std::out_of_range);
    EXPECT_EQ(top.GetAmountOfFilledCells(), 3);
    // The top layer has 1 + 2 filled cells and the lower one 3 + 3 + 0, because a hidden tile
    // counts like a plain one.
    EXPECT_EQ(level.GetAmountOfFilledCells(), 9);
}

TEST(LevelData, RowsReadFromTheirSymbolsAndRejectOthers)
{
    const nlohmann::ordered_json good = ".#?CIL";
    LayerRow row;
    AssetReader(good, "level.json", "layers[0].rows[1]").Read(row);
    EXPECT_EQ(row.ToText(), ".#?CIL");
    // Only the dot is unfilled: hidden tiles and tiles with effects count too, which leaves 5 of
    // the 6.
    EXPECT_EQ(row.GetAmountOfFilledCells(), 5);
    EXPECT_EQ(row.GetCell(4)->Effect(), TileEffectType::Ice);
    EXPECT_EQ(row.GetCell(5)->Effect(), TileEffectType::Link);

    const nlohmann::ordered_json bad = "##x";
    try
    {
        AssetReader(bad, "level.json", "layers[0].rows[1]").Read(row);
        // Reached only when the bad row was accepted. FAIL returns from the test and throws
        // nothing, so the handler below sees just the reader's own error.
        FAIL();
    }
    catch (const AssetError& error)
    {
        EXPECT_STREQ(error.what(),
                     "level.json: layers[0].rows[1]: unknown cell symbol 'x' at x 2 (expected . # ? C I L)");
    }
}

struct WinCase
{
    int maxReached;
    int display;
    bool firstTime;
    int maxAfter;
};
class LevelSaveWin : public ::testing::TestWithParam<WinCase>
{
};

TEST_P(LevelSaveWin, MovesOnAndRaisesTheMaximumOnlyWhenPassed)
{
    const WinCase& c = GetParam();
    LevelSave save;
    save.MaxReachedLevelIndex = c.maxReached;
    save.DisplayLevelIndex = c.display;
    save.IsPlayingRandomLevel = true;
    // A win counts as the first one when the next number passes the maximum. From display 5 with
    // maximum 5 the next is 6, so the maximum becomes 6; from display 4 the next is 5, which
    // passes nothing.
    EXPECT_EQ(save.RecordWin(), c.firstTime);
    EXPECT_EQ(save.DisplayLevelIndex, c.display + 1);
    EXPECT_EQ(save.MaxReachedLevelIndex, c.maxAfter);
    EXPECT_FALSE(save.IsPlayingRandomLevel);
}

INSTANTIATE_TEST_SUITE_P(Table, LevelSaveWin,
                         ::testing::Values(WinCase{0, 0, true, 1}, WinCase{5, 5, true, 6},
                                           WinCase{5, 4, false, 5}, WinCase{5, 1, false, 5}));

// At the upper limit the numbers stay put instead of growing past it, and since the maximum was
// not raised the win does not count as a first one.
TEST(LevelSave, AWinAtTheLargestLevelNumberStaysThere)
{
    LevelSave save;
    save.MaxReachedLevelIndex = LevelSave::MAX_LEVEL_INDEX;
    save.DisplayLevelIndex = LevelSave::MAX_LEVEL_INDEX;
    EXPECT_FALSE(save.RecordWin());
    EXPECT_EQ(save.DisplayLevelIndex, LevelSave::MAX_LEVEL_INDEX);
    EXPECT_EQ(save.MaxReachedLevelIndex, LevelSave::MAX_LEVEL_INDEX);
}

// A record as read (max, real, display, random, last) and as it is after validation against a
// database of ten levels.
struct ValidateCase
{
    const char* name;
    std::array<int, 5> read;
    std::array<int, 5> valid;
    int warnings;
};
class LevelSaveValidate : public ::testing::TestWithParam<ValidateCase>
{
};

TEST_P(LevelSaveValidate, BringsEveryFieldIntoRangeWithAWarningEach)
{
    const ValidateCase& c = GetParam();
    LevelSave save;
    save.MaxReachedLevelIndex = c.read[0];
    save.RealLevelIndex = c.read[1];
    save.DisplayLevelIndex = c.read[2];
    save.IsPlayingRandomLevel = c.read[3] != 0;
    save.LastPlayerLevelIndex = c.read[4];
    // The capture has to exist before Validate runs, or the warnings counted below would be
    // missed.
    Platform::LogCapture log;
    EXPECT_EQ(save.Validate(10), c.warnings > 0);
    EXPECT_EQ((std::array<int, 5>{save.MaxReachedLevelIndex, save.RealLevelIndex, save.DisplayLevelIndex,
                                  save.IsPlayingRandomLevel ? 1 : 0, save.LastPlayerLevelIndex}),
              c.valid);
    int warnings = 0;
    // Only warnings with this prefix are counted, so other log output cannot upset the number.
    for (const Platform::LogEntry& entry : log.Entries())
        if (entry.level == Platform::LogLevel::Warning && entry.message.starts_with("[Level]: The saved "))
            ++warnings;
    EXPECT_EQ(warnings, c.warnings);
}

constexpr int INT_MAX_32 = std::numeric_limits<std::int32_t>::max();
// An index of -1 means no level and is accepted without a warning. With ten levels the valid
// indices are 0 to 9, so a last played level of 10 becomes -1. The maximum and display numbers may
// exceed the database, as 40 does, and are only held between 0 and MAX_LEVEL_INDEX.
INSTANTIATE_TEST_SUITE_P(
    Table, LevelSaveValidate,
    ::testing::Values(ValidateCase{"Valid", {4, 7, 4, 1, 7}, {4, 7, 4, 1, 7}, 0},
                      ValidateCase{"BeyondTheLevels", {40, -1, 40, 0, -1}, {40, -1, 40, 0, -1}, 0},
                      ValidateCase{"RealLevelAboveTheDatabase", {4, 99999, 4, 1, 3}, {4, -1, 4, 1, 3}, 1},
                      ValidateCase{"RealLevelNegative", {4, -7, 4, 1, 3}, {4, -1, 4, 1, 3}, 1},
                      ValidateCase{"LastPlayedOutside", {4, 2, 4, 0, 10}, {4, 2, 4, 0, -1}, 1},
                      ValidateCase{"NegativeNumbers", {-7, 0, -3, 0, -1}, {0, 0, 0, 0, -1}, 2},
                      ValidateCase{"LargestNumbers",
                                   {INT_MAX_32, 0, INT_MAX_32, 0, -1},
                                   {LevelSave::MAX_LEVEL_INDEX, 0, LevelSave::MAX_LEVEL_INDEX, 0, -1},
                                   2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LevelSave, IsSavedUnderItsFieldNamesInOrderAndReadsBack)
{
    LevelSave save;
    save.MaxReachedLevelIndex = 12;
    save.RealLevelIndex = 40;
    save.DisplayLevelIndex = 70;
    save.IsPlayingRandomLevel = true;
    save.LastPlayerLevelIndex = 40;
    // The comparison is on the exact text, so renaming or reordering a field fails here. Renaming
    // one would also make existing records lose its value.
    EXPECT_EQ(SaveJson::ToJson(save),
              R"({"MaxReachedLevelIndex":12,"RealLevelIndex":40,"DisplayLevelIndex":70,)"
              R"("IsPlayingRandomLevel":true,"LastPlayerLevelIndex":40})");
    // A record from before a field existed keeps that field's default.
    const auto read = SaveJson::FromJson<LevelSave>(R"({"MaxReachedLevelIndex":3,"DisplayLevelIndex":3})");
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->MaxReachedLevelIndex, 3);
    EXPECT_EQ(read->DisplayLevelIndex, 3);
    EXPECT_EQ(read->LastPlayerLevelIndex, -1);
    EXPECT_FALSE(read->IsPlayingRandomLevel);
}

} // namespace
} // namespace Orchardine
