/*
 * Tests the level database built in memory: which level a number plays, which tile kinds and
 * background it gets, how difficulty is set, and how pools and effect components are started and
 * stopped. Random choices are tested by running many seeds and checking both that each result is
 * allowed and that the expected outcomes do turn up. The generator is shared by the process, so
 * tests seed it or compare its state. The lifetime tests need the engine fixture and call Init
 * before Unload.
 */
#include "LevelBuilders.h"

#include "game/level/data/LevelDatabase.h"
#include "platform/core/GameObject.h"
#include "platform/core/PoolManager.h"
#include "platform/core/Random.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>

namespace Orchardine
{
namespace
{

using Testing::MakeFlatLevel;
using Testing::MakeKinds;
using Testing::MakeLevel;

// Three authored levels; only the middle one may be picked at random.
LevelDatabase ThreeLevels()
{
    std::vector<LevelData> levels;
    levels.push_back(MakeFlatLevel(6));
    levels.push_back(MakeFlatLevel(9, 8, true));
    levels.push_back(MakeFlatLevel(12));
    return LevelDatabase(std::move(levels), MakeKinds({0, 0, 0}));
}

TEST(LevelResolution, AuthoredNumbersPlayTheirOwnLevel)
{
    const LevelDatabase database = ThreeLevels();
    for (int number = 0; number < 3; ++number)
    {
        LevelSave save;
        EXPECT_EQ(database.ResolveLevel(number, save), number);
        EXPECT_FALSE(save.IsPlayingRandomLevel);
        // The save is filled in by ResolveLevel even though it is passed beside the number; later
        // retries and draws rely on these fields.
        EXPECT_EQ(save.RealLevelIndex, number);
        EXPECT_EQ(save.LastPlayerLevelIndex, number);
    }
}

// Number 3 is the first one beyond the three levels. Level 1 is the only flagged one, but the last
// played level, here 2, is accepted as well, so both may come out and level 0 may not.
TEST(LevelResolution, BeyondTheLastLevelPlaysAFlaggedLevelOrTheLastPlayedOne)
{
    const LevelDatabase database = ThreeLevels();
    std::set<int> seen;
    for (std::uint32_t seed = 0; seed < 200; ++seed)
    {
        // A fixed seed per round makes a failure repeatable, and 200 rounds leave room for both
        // outcomes to appear in seen.
        Platform::Random::Seed(seed);
        LevelSave save;
        save.LastPlayerLevelIndex = 2;
        const int real = database.ResolveLevel(3, save);
        EXPECT_TRUE(real == 1 || real == 2) << real;
        EXPECT_EQ(save.RealLevelIndex, real);
        EXPECT_EQ(save.LastPlayerLevelIndex, real);
        EXPECT_TRUE(save.IsPlayingRandomLevel);
        seen.insert(real);
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2}));
}

TEST(LevelResolution, ARetryOfTheRandomLevelReusesItWithoutADraw)
{
    const LevelDatabase database = ThreeLevels();
    LevelSave save;
    save.LastPlayerLevelIndex = 0;
    const int first = database.ResolveLevel(3, save);
    // This makes the next call a retry: the number asked for equals the displayed one while the
    // random flag is set. Without it the second call would be a new choice.
    save.DisplayLevelIndex = 3; // the controller records the loaded number

    // A copy of the generator's state, taken after the first draw. Any number drawn later changes
    // the state, so comparing the two shows whether a draw took place, even if it happened to give
    // the same level.
    const std::mt19937 before = Platform::Random::Generator();
    EXPECT_EQ(database.ResolveLevel(3, save), first);
    EXPECT_EQ(Platform::Random::Generator(), before);
    EXPECT_EQ(save.RealLevelIndex, first);

    // The next number is a new choice; the random flag stays set until a win clears it.
    database.ResolveLevel(4, save);
    EXPECT_NE(Platform::Random::Generator(), before);
    EXPECT_TRUE(save.IsPlayingRandomLevel);
}

TEST(LevelResolution, ReplayingBeyondTheLevelsReturnsTheLastPlayedLevel)
{
    const LevelDatabase database = ThreeLevels();
    // When replaying, a number beyond the levels gives the last played level, here 2, with no
    // draw. A number inside the range still gives its own level, so 1 stays 1.
    EXPECT_EQ(database.GetRandomLevelIndex(7, 2, true), 2);
    EXPECT_EQ(database.GetRandomLevelIndex(1, 2, true), 1);
}

TEST(LevelResolution, WithoutAnyFlaggedLevelItReportsInsteadOfHanging)
{
    // Silences the error this test provokes on purpose; the capture still receives it. The setting
    // is global, so it is switched back on at the end.
    Platform::Log::SetConsoleEnabled(false);
    Platform::LogCapture log;
    std::vector<LevelData> levels;
    levels.push_back(MakeFlatLevel(6));
    const LevelDatabase database(std::move(levels), MakeKinds({0}));
    // There is no last played level to fall back on, so a search for a flagged one could never
    // succeed. The call must end, report the fault and return index 0.
    EXPECT_EQ(database.GetRandomLevelIndex(4, -1, false), 0);
    EXPECT_TRUE(log.Contains("no level is flagged useInRandomizer"));
    // The last played level still counts as a valid draw.
    EXPECT_EQ(database.GetRandomLevelIndex(4, 0, false), 0);
    Platform::Log::SetConsoleEnabled(true);
}

// Kinds unlocked at 0, 0, 1, 1, 3: level 1 may use the first four.
LevelDatabase KindsDatabase(int elementsPerLevel)
{
    std::vector<LevelData> levels;
    levels.push_back(MakeFlatLevel(6, elementsPerLevel));
    levels.push_back(MakeFlatLevel(6, elementsPerLevel));
    return LevelDatabase(std::move(levels), MakeKinds({0, 0, 1, 1, 3}));
}

// Turns kinds into their positions in the database, in the order given, so tests can compare plain
// numbers. It matches by address, so a kind that is not the database's own object is dropped and
// shows up as a shorter list.
std::vector<int> Indices(const LevelDatabase& database, const std::vector<TileData*>& kinds)
{
    std::vector<int> indices;
    for (TileData* kind : kinds)
        for (std::size_t i = 0; i < database.Tiles().size(); ++i)
            if (database.Tiles()[i].get() == kind) indices.push_back(static_cast<int>(i));
    return indices;
}

TEST(AvailableForLevel, NoKindsGivesOneAndTooManyGiveAllUnlockedInOrder)
{
    const LevelDatabase none = KindsDatabase(0);
    const auto one = none.AvailableForLevel(1);
    ASSERT_EQ(one.size(), 1u);
    // Which single kind comes back is not fixed, so the test only asks that it is unlocked at
    // level 1.
    EXPECT_LE(one[0]->AvailableFromLevel(), 1);

    const LevelDatabase many = KindsDatabase(9);
    // Nine kinds are asked for, but only four are unlocked at level 1, so those four come back in
    // database order. At level 0 only the first two are.
    EXPECT_EQ(Indices(many, many.AvailableForLevel(1)), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(Indices(many, many.AvailableForLevel(0)), (std::vector<int>{0, 1}));
}

TEST(AvailableForLevel, FewerThanUnlockedDrawsDistinctUnlockedKinds)
{
    const LevelDatabase database = KindsDatabase(2);
    std::set<int> drawn;
    for (std::uint32_t seed = 0; seed < 100; ++seed)
    {
        Platform::Random::Seed(seed);
        const std::vector<int> indices = Indices(database, database.AvailableForLevel(1));
        // An assertion that stops the test, because the next lines read two elements.
        ASSERT_EQ(indices.size(), 2u);
        EXPECT_NE(indices[0], indices[1]);
        for (int index : indices)
            EXPECT_LT(index, 4);
        drawn.insert(indices.begin(), indices.end());
    }
    // Over the seeds each of the four unlocked kinds has to be drawn at least once, so a draw that
    // favoured the first two would fail.
    EXPECT_EQ(drawn, (std::set<int>{0, 1, 2, 3}));
}

TEST(AvailableForLevel, ALevelOutsideTheDatabaseGetsTheKindsOfTheFirstLevel)
{
    const LevelDatabase database = KindsDatabase(9);
    // Has the same content as both levels in the database, yet it counts as outside, so levels are
    // recognised by address and not by value. A copy of level 1 would likewise get only the kinds
    // of level 0.
    const LevelData stranger = MakeFlatLevel(6, 9);
    EXPECT_EQ(Indices(database, database.AvailableForLevel(stranger)), (std::vector<int>{0, 1}));
    EXPECT_EQ(Indices(database, database.AvailableForLevel(*database.GetLevel(1))),
              (std::vector<int>{0, 1, 2, 3}));
    // Unlike an unknown level object, an index outside the range throws instead of falling back to
    // the first level.
    EXPECT_THROW(database.AvailableForLevel(2), std::out_of_range);
    EXPECT_THROW(database.AvailableForLevel(-1), std::out_of_range);
}

struct BackgroundCase
{
    std::vector<int> availableFrom;
    int maxReachedLevelIndex;
    int expected; // -1: none
};
class BackgroundChoice : public ::testing::TestWithParam<BackgroundCase>
{
};

TEST_P(BackgroundChoice, IsTheLastOneAvailableAtTheReachedLevelNumber)
{
    const BackgroundCase& c = GetParam();
    std::vector<BackgroundData> backgrounds;
    for (int from : c.availableFrom)
        backgrounds.emplace_back("bg" + std::to_string(from), "", from, 0);
    const LevelDatabase database({}, {}, {}, std::move(backgrounds));
    // The reached index counts from 0 and the backgrounds from level number 1, so one is added
    // before comparing: index 9 is level 10 and unlocks the entry at 10, while index 3 is level 4
    // and stays below 5.
    const BackgroundData* chosen = database.GetLastAvailableBackgroundData(c.maxReachedLevelIndex);
    if (c.expected < 0)
        EXPECT_EQ(chosen, nullptr);
    else
        EXPECT_EQ(chosen, &database.BackgroundData()[static_cast<std::size_t>(c.expected)]);
}

INSTANTIATE_TEST_SUITE_P(Table, BackgroundChoice,
                         ::testing::Values(BackgroundCase{{1, 5, 10}, 6, 1}, BackgroundCase{{1, 5, 10}, 9, 2},
                                           BackgroundCase{{1, 5, 10}, 3, 0}, BackgroundCase{{1, 5, 10}, 4, 1},
                                           BackgroundCase{{3, 5}, 0, 0}, // the first entry is the fallback
                                           BackgroundCase{{}, 5, -1}));

struct DifficultyRange
{
    int sets, layers;
    float min, max;
};
class DifficultyTarget : public ::testing::TestWithParam<DifficultyRange>
{
};

TEST_P(DifficultyTarget, FallsInTheRangeOfTheLevelSizeToOneDecimal)
{
    const DifficultyRange& c = GetParam();
    // The target is drawn at random within a range, so many seeds are tried to reach more of it
    // than one draw would.
    for (std::uint32_t seed = 0; seed < 50; ++seed)
    {
        Platform::Random::Seed(seed);
        const float d = LevelDatabase::GetDifficulty(c.sets, c.layers);
        EXPECT_GE(d, c.min - 1e-5f);
        EXPECT_LE(d, c.max + 1e-5f);
        // Ten times a value with one decimal is a whole number; the small tolerance allows for
        // float rounding.
        EXPECT_NEAR(d * 10.0f, std::round(d * 10.0f), 1e-3f);
    }
}

// The rows sit on both sides of the limits. Fewer than 20 sets or only two layers give the lowest
// range, however large the other number is. The highest range needs 40 sets and 5 layers together:
// 39 with 5, or 40 with 4, falls to the one below.
INSTANTIATE_TEST_SUITE_P(
    Table, DifficultyTarget,
    ::testing::Values(DifficultyRange{19, 6, 1.0f, 1.7f}, DifficultyRange{50, 2, 1.0f, 1.7f},
                      DifficultyRange{20, 3, 2.0f, 2.4f}, DifficultyRange{45, 3, 2.0f, 2.4f},
                      DifficultyRange{40, 5, 3.0f, 4.0f}, DifficultyRange{39, 5, 2.4f, 3.2f},
                      DifficultyRange{40, 4, 2.4f, 3.2f}));

TEST(AdjustLevelsDifficulty, SetsKindsFromTheTargetAndMarksEveryLevelChanged)
{
    std::vector<LevelData> levels;
    levels.push_back(MakeFlatLevel(30, 1)); // 10 sets, two layers: target in [1.0, 1.7]
    levels.push_back(MakeFlatLevel(60, 1)); // 20 sets, two layers: target in [1.0, 1.7]
    LevelDatabase database(std::move(levels), MakeKinds({0}));
    EXPECT_FALSE(database.IsChanged());
    database.AdjustLevelsDifficulty();
    EXPECT_TRUE(database.IsChanged());
    EXPECT_TRUE(database.IsLevelChanged(0));
    EXPECT_TRUE(database.IsLevelChanged(1));
    // The kind count is the sets divided by the target. For 10 sets, a target of 1.7 gives 5.9,
    // rounded to 6, and a target of 1.0 gives 10. Both levels start at 1, so the new count always
    // differs from the old one.
    EXPECT_GE(database.GetLevel(0)->elementsPerLevel, 6); // 10 / 1.7
    EXPECT_LE(database.GetLevel(0)->elementsPerLevel, 10);
    EXPECT_GE(database.GetLevel(1)->elementsPerLevel, 12); // 20 / 1.7
    EXPECT_LE(database.GetLevel(1)->elementsPerLevel, 20);
    database.ClearChanges();
    EXPECT_FALSE(database.IsChanged());
    EXPECT_FALSE(database.IsLevelChanged(0));
}

// The measured mode with a stand-in measure: the bot loses 12 points per kind above three, and a
// perfect player stops winning enough layouts above `fitting` kinds.
TEST(AdjustLevelsDifficulty, MeasuredModeGivesTheKindsNearestTheTargetAmongThoseThatStayWinnable)
{
    std::vector<LevelData> levels;
    for (int i = 0; i < 6; ++i)
        levels.push_back(i == 2 ? MakeLevel({{"?.."}, {"##??", "##.."}})
                                : MakeFlatLevel(30)); // 2 brings hidden tiles
    // Twelve kinds, all unlocked from the start, set the upper end of the search to 12 for each
    // level.
    LevelDatabase database(std::move(levels), MakeKinds(std::vector<int>(12, 0)));
    int fitting = 12;
    int asked = 0;
    auto bot = [](int kinds) { return 100.0 - 12.0 * (kinds - 3); };
    // Reads the candidate from the level itself, so the search has to store each kind count there
    // before it asks. fitting and asked are captured by reference, so the test can lower the limit
    // later and count the calls.
    auto measure = [&](const LevelDatabase& measured, int index)
    {
        const int kinds = measured.GetLevel(index)->elementsPerLevel;
        ++asked;
        return LevelDatabase::MeasuredShares{kinds <= fitting ? 100.0 : 90.0, bot(kinds)};
    };

    const std::vector<LevelDatabase::MeasuredChoice> choices = database.AdjustLevelsDifficulty(measure);
    ASSERT_EQ(choices.size(), 6u);
    EXPECT_DOUBLE_EQ(choices[0].targetBotPercent, LevelDatabase::FIRST_BOT_PERCENT);
    EXPECT_DOUBLE_EQ(choices[5].targetBotPercent, LevelDatabase::LAST_BOT_PERCENT);
    EXPECT_GT(choices[2].targetBotPercent, choices[1].targetBotPercent) << "a new effect on an easy level";
    for (int i = 0; i < 6; ++i)
    {
        // Finds the answer the slow way, by trying all counts from 3 to 12, and uses it to check
        // the search. The strict comparison keeps the smaller count on a tie.
        int nearest = 3;
        for (int kinds = 3; kinds <= 12; ++kinds)
            if (std::abs(bot(kinds) - choices[size_t(i)].targetBotPercent) <
                std::abs(bot(nearest) - choices[size_t(i)].targetBotPercent))
                nearest = kinds;
        EXPECT_EQ(choices[size_t(i)].kinds, nearest) << "level " << i;
        EXPECT_EQ(database.GetLevel(i)->elementsPerLevel, nearest);
        EXPECT_TRUE(database.IsLevelChanged(i));
    }
    // Eight kinds give the bot 100 - 12 * 5 = 40, which is 5 away from the target; nine give 28,
    // which is 7 away.
    EXPECT_EQ(choices[5].kinds, 8); // 40 % is nearest 35 %
    // Ten candidates can be halved in about four steps, so five calls per level are enough, while
    // trying them one by one would take up to ten.
    EXPECT_LE(asked, 6 * 5) << "each level is searched by halving, not kind by kind";

    // When the target needs more kinds than stay winnable, the most that do.
    fitting = 5;
    const std::vector<LevelDatabase::MeasuredChoice> capped = database.AdjustLevelsDifficulty(measure);
    // The target alone would ask for 8 kinds, but from 6 upwards the perfect share drops to 90, so
    // the search stops at 5 even though the bot then wins 76 %.
    EXPECT_EQ(capped[5].kinds, 5);
    EXPECT_DOUBLE_EQ(capped[5].shares.perfectPercent, 100.0);
}

class LevelDatabaseLifetime : public Testing::EngineFixture
{
};

TEST_F(LevelDatabaseLifetime, InitCreatesOnePoolPerKindAndUnloadDestroysThem)
{
    std::vector<TileData> kinds;
    kinds.emplace_back("apple", "sprites/tiles/apple.png", 0, 0);
    kinds.emplace_back("cheese", "sprites/tiles/cheese.png", 0, 3);
    LevelDatabase database({MakeFlatLevel(6)}, std::move(kinds));
    // Has to be set before Init, which uses the templates to create the pools.
    database.SetTileTemplates([](const TileData& kind)
                              { return Platform::ObjectTemplate("Tile " + kind.Name(), nullptr); });

    database.Init();
    TileData& cheese = *database.GetTile(1);
    ASSERT_NE(cheese.Pool(), nullptr);
    // The pool's name is made of the prefix Tile_, the name of the template and the index of the
    // kind, so two kinds with equal names would still get different pools.
    EXPECT_EQ(cheese.Pool()->Name(), "Tile_Tile cheese_1");
    EXPECT_EQ(Platform::PoolManager::GetPoolByName("Tile_Tile apple_0"), database.GetTile(0)->Pool());
    EXPECT_EQ(cheese.Index(), 1);
    EXPECT_EQ(cheese.GetHashCode(), (3 + 1) * 1);
    Platform::GameObject* instance = cheese.Pool()->GetPooledObject();
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->Name(), "Tile_Tile cheese_1 e0");

    database.Unload();
    // Unload destroys the pools but not the kinds, so the reference taken earlier is still valid
    // and only its pool pointer has become null.
    EXPECT_EQ(cheese.Pool(), nullptr);
    EXPECT_EQ(Platform::PoolManager::GetPoolByName("Tile_Tile cheese_1"), nullptr);
    database.Unload(); // nothing left to destroy
    EXPECT_EQ(database.GetTile(2), nullptr);
    EXPECT_EQ(database.GetTile(-1), nullptr);
}

// Counts how often it is started and stopped. It has no base class: the database accepts it for
// its three methods, so a change to their names or signatures stops this from compiling.
struct FakeEffect
{
    TileEffectType type;
    int inits = 0;
    int unloads = 0;
    TileEffectType EffectType() const { return type; }
    void Init() { ++inits; }
    void Unload() { ++unloads; }
};

TEST_F(LevelDatabaseLifetime, EffectComponentsAreStartedStoppedAndLinkedByKindWithDuplicatesLogged)
{
    // Declared before the database, so they outlive it; the database is given only their
    // addresses.
    FakeEffect crate{TileEffectType::Crate}, ice{TileEffectType::Ice}, secondCrate{TileEffectType::Crate},
        thirdCrate{TileEffectType::Crate};
    LevelDatabase database({MakeFlatLevel(6)}, MakeKinds({0}));
    database.SetTileEffectComponents(std::vector<FakeEffect*>{&crate, &ice, &secondCrate, &thirdCrate});

    database.Init();
    database.Unload();
    // Duplicates are started and stopped like the rest, once each; being a duplicate matters only
    // for the link below.
    for (FakeEffect* effect : {&crate, &ice, &secondCrate, &thirdCrate})
    {
        EXPECT_EQ(effect->inits, 1);
        EXPECT_EQ(effect->unloads, 1);
    }

    const auto link = database.LinkTileEffects<FakeEffect>();
    EXPECT_EQ(link.size(), 2u);
    // The first component of a kind wins the link. The second and third crates are left out and
    // logged once each, which makes the two errors counted below.
    EXPECT_EQ(link.at(TileEffectType::Crate), &crate);
    EXPECT_EQ(link.at(TileEffectType::Ice), &ice);
    EXPECT_EQ(
        log.Count(Platform::LogLevel::Error, "Tile effect with type Crate has duplicates in the database!"),
        2);
    // Asked for another component type, nothing matches.
    EXPECT_TRUE(database.LinkTileEffects<int>().empty());
}

} // namespace
} // namespace Orchardine
