/*
 * Runs the reveals that bring a new board's tiles into view and checks their final state, timing
 * and callback. A test builds a board, plays a reveal on it and steps frames; the callback raises
 * a counter and notes the time, which the checks then read. The parameterised tests put the same
 * demands on seven reveal set-ups, while the others pin down the order, timing and choice of
 * single reveals. The two growth tweens are also built directly, so that their durations and start
 * times can be read.
 */
#include "game/board/BoardFixture.h"

#include "game/level/board/LevelRepresentation.h"
#include "game/level/spawn/InstantSpawnAnimation.h"
#include "game/level/spawn/LayerSpawnAnimation.h"
#include "game/level/spawn/OptimisedTilesScaleTweenCase.h"
#include "game/level/spawn/OptimisedTilesSimpleScaleTweenCase.h"
#include "game/level/spawn/ShuffleSpawnAnimation.h"
#include "game/level/spawn/SimpleSpawnAnimation.h"
#include "game/level/spawn/VariedSpawnAnimation.h"
#include "game/level/tile/TileBehavior.h"
#include "platform/core/GameObject.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>

using namespace Orchardine;
using Orchardine::Testing::MakeLevel;
using ::testing::ElementsAre;

namespace
{
class SpawnTest : public Testing::BoardFixture
{
protected:
    void SetUp() override
    {
        BoardFixture::SetUp();
        parent = Platform::GameObject::Create("Layers");
        available = MakeKinds(6);
    }

    // The reveal goes first because it works on the board's tiles, then the board is cleared and
    // dropped, and the base fixture is torn down last, while nothing here uses it any more.
    void TearDown() override
    {
        animation.reset();
        if (board) board->Clear();
        board.reset();
        BoardFixture::TearDown();
    }

    // The level is copied into the fixture before the board is made from it, so the data lives as
    // long as the board even when the caller passes a temporary. A test that builds a second board
    // clears the first one itself.
    LevelRepresentation& Build(const LevelData& levelData)
    {
        level = levelData;
        board = std::make_unique<LevelRepresentation>(level, &parent->GetTransform());
        board->SpawnObjects(available);
        return *board;
    }

    // Every tile shows the wrong state and an odd size, so a reveal must set both.
    void Scramble()
    {
        for (TileBehavior* tile : board->Tiles())
        {
            tile->SetState(!board->IsTileUnconcealed(tile->GetElementPosition()), false);
            tile->GetTransform().SetLocalScale(glm::vec3(0.3f));
        }
    }

    // The callback holds the fixture's pointer and adds to a running count. Nothing resets that
    // count, so a second completion shows up as 2.
    void Play(LevelSpawnAnimation& reveal)
    {
        reveal.Play(*board,
                    [this]
                    {
                        ++completions;
                        completedAt = Platform::Time::UnscaledTime();
                    });
    }

    // Runs frames until the reveal has called back, at most `seconds`.
    bool RunUntilCompleted(double seconds)
    {
        // Frames are counted at 60 a second, so 10 seconds means at most 600. The loop does not
        // run at all once a callback has been counted, so it can only wait for the first one of a
        // test.
        for (long frame = 0; frame < long(seconds * 60) && completions == 0; ++frame)
            Frames(1);
        return completions > 0;
    }

    void ExpectRevealed()
    {
        for (TileBehavior* tile : board->Tiles())
        {
            const ElementPosition& p = tile->GetElementPosition();
            EXPECT_EQ(tile->IsClickable(), board->IsTileUnconcealed(p)) << p.ToString();
            EXPECT_FLOAT_EQ(tile->GetTransform().LocalScale().x, 1.0f) << p.ToString();
        }
        // A reveal may move whole layers while it runs; each must end exactly at its parent's
        // origin.
        for (int i = 0; i < board->Layers().Count(); ++i)
            EXPECT_EQ(board->Layers()[i].LayerObject()->GetTransform().LocalPosition(), glm::vec3(0.0f)) << i;
    }

    // A 9 × 9 layer over a 10 × 10 one with one empty cell: 180 tiles.
    static LevelData LargeLevel()
    {
        // 81 cells on top and 100 − 1 below make 180 tiles, a whole 60 triples, which the test of
        // the varied reveal's choice counts on.
        std::vector<std::string> top(9, std::string(9, '#'));
        std::vector<std::string> bottom(10, std::string(10, '#'));
        bottom[0][0] = '.';
        LevelData data;
        for (const auto* rows : {&top, &bottom})
        {
            Layer layer;
            for (const std::string& text : *rows)
            {
                LayerRow row;
                for (char c : text)
                {
                    CellData cell;
                    CellData::FromSymbol(c, cell);
                    row.cells.push_back(cell);
                }
                layer.rows.push_back(std::move(row));
            }
            data.layers.push_back(std::move(layer));
        }
        return data;
    }

    Platform::GameObject* parent = nullptr;
    std::vector<TileData*> available;
    LevelData level;
    std::unique_ptr<LevelRepresentation> board;
    std::unique_ptr<LevelSpawnAnimation> animation;
    int completions = 0;
    double completedAt = -1;
};

struct RevealCase
{
    std::string name;
    std::function<std::unique_ptr<LevelSpawnAnimation>()> make;
    int halfWayFrames; // a point where the reveal is still under way
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of its
// raw bytes.
void PrintTo(const RevealCase& reveal, std::ostream* out)
{
    *out << reveal.name;
}

class EveryReveal : public SpawnTest, public ::testing::WithParamInterface<RevealCase>
{
};

std::unique_ptr<LevelSpawnAnimation> SlowColumns()
{
    // A column waits longer than a tile grows: the top layer's switch time lies past the end.
    auto reveal = std::make_unique<SimpleSpawnAnimation>();
    // With these values a column starts 0.5 s after the one before it, long after that one
    // finished its 0.1 s of growth.
    reveal->scaleTime = 0.1f;
    reveal->elementDelay = 0.5f;
    return reveal;
}

// The game's varied reveal, allowed so little time that the column growth never fits.
std::unique_ptr<LevelSpawnAnimation> VariedWithoutColumns()
{
    auto reveal = std::make_unique<VariedSpawnAnimation>();
    reveal->maxRevealTime = 1.0f;
    return reveal;
}
} // namespace

TEST_P(EveryReveal, SetsEveryTilesFinalStateAndCallsBackOnce)
{
    Build(LargeLevel());
    // Without this, a reveal that never touched a tile's state could still pass.
    Scramble();
    animation = GetParam().make();
    Play(*animation);

    ASSERT_TRUE(RunUntilCompleted(10.0));
    ExpectRevealed();

    Seconds(4.0); // whatever still runs after the call must not undo it or call again
    EXPECT_EQ(completions, 1);
    ExpectRevealed();
}

TEST_P(EveryReveal, ClearedRevealNeverCallsBack)
{
    Build(MakeLevel({{"###", "###", "###"}, {"####", "####", "####", "###."}}));
    animation = GetParam().make();
    Play(*animation);
    // The instant reveal waits 0 frames here, since a single frame would already bring its
    // callback and leave nothing to clear.
    Frames(GetParam().halfWayFrames);
    animation->Clear();
    Seconds(6.0);
    EXPECT_EQ(completions, 0);

    // Playing again replaces a reveal under way: only the second one calls back.
    Play(*animation);
    Frames(GetParam().halfWayFrames);
    // There is no Clear before this call: Play itself has to drop the reveal under way, or the
    // count would reach 2 during the seconds that follow.
    Play(*animation);
    ASSERT_TRUE(RunUntilCompleted(10.0));
    Seconds(6.0);
    EXPECT_EQ(completions, 1);
}

// Each case carries a function that makes the reveal, so no test starts with one that another has
// already played. The names become part of the test names and must hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Variants, EveryReveal,
    ::testing::Values(RevealCase{"Instant", [] { return std::make_unique<InstantSpawnAnimation>(); }, 0},
                      RevealCase{"Layers", [] { return std::make_unique<LayerSpawnAnimation>(); }, 20},
                      RevealCase{"Shuffle", [] { return std::make_unique<ShuffleSpawnAnimation>(); }, 20},
                      RevealCase{"Simple", [] { return std::make_unique<SimpleSpawnAnimation>(); }, 20},
                      RevealCase{"SimpleSlowColumns", SlowColumns, 20},
                      RevealCase{"Varied", [] { return std::make_unique<VariedSpawnAnimation>(); }, 20},
                      RevealCase{"VariedWithoutColumns", VariedWithoutColumns, 20}),
    [](const auto& info) { return info.param.name; });

TEST_F(SpawnTest, InstantRevealCallsBackOnTheNextFrame)
{
    Build(MakeLevel({{"###", "###", "###"}, {"####", "####", "####", "###."}}));
    InstantSpawnAnimation reveal;
    Play(reveal);
    // The callback must not come from inside Play, even though the tiles are already in their
    // final state.
    EXPECT_EQ(completions, 0);
    ExpectRevealed(); // the states are set before the wait
    Frames(1);
    EXPECT_EQ(completions, 1);
}

TEST_F(SpawnTest, LayersComeInFromEachSideInTurnBottomFirst)
{
    // Five layers, alternating 2 × 2 and 1 × 1, twelve tiles.
    Build(MakeLevel({{"##", ".."}, {"#"}, {"##", "##"}, {"#"}, {"##", "##"}}));
    LayerSpawnAnimation reveal;
    Play(reveal);

    auto position = [&](int layer)
    { return board->Layers()[layer].LayerObject()->GetTransform().LocalPosition(); };
    // The side depends on the distance from the bottom layer and repeats after four, so layer 0,
    // four above the bottom, comes from the right like layer 4.
    EXPECT_EQ(position(4), glm::vec3(5, 0, 0));  // bottom: from the right
    EXPECT_EQ(position(3), glm::vec3(0, 5, 0));  // above
    EXPECT_EQ(position(2), glm::vec3(-5, 0, 0)); // left
    EXPECT_EQ(position(1), glm::vec3(0, -5, 0)); // below
    EXPECT_EQ(position(0), glm::vec3(5, 0, 0));  // right again

    // Only the bottom layer has its states yet; a covered one stays covered until its layer starts.
    TileBehavior* top = board->Layers()[0](0, 0).Tile();
    ASSERT_NE(top, nullptr);
    // Nothing covers this tile, so it would be clickable in its final state; that it is not shows
    // the state waits for the layer's turn.
    EXPECT_FALSE(top->IsClickable());

    ASSERT_TRUE(RunUntilCompleted(5.0));
    // Layers start 0.4 s apart, so the top one sets off at 4 × 0.4 = 1.6 s and the callback
    // follows at 2.0 s, give or take two frames. The time is compared without subtracting a start,
    // so no frame may run before Play.
    EXPECT_NEAR(completedAt, 5 * 0.4, 2.0 / 60.0) << "one layer delay after the top layer set off";
    EXPECT_TRUE(top->IsClickable());
    ExpectRevealed();
}

TEST_F(SpawnTest, ShuffleGrowthGivesEachTileItsWindowWithinTheTween)
{
    Build(MakeLevel({{"###", "###", "###"}, {"####", "####", "####", "###."}}));
    std::vector<TileBehavior*> tiles = board->GetSortedTiles();
    // Each tile grows for 0.5 s after a random delay between 0.05 and 0.4 s. The tween lasts as
    // long as its latest tile needs, hence between 0.55 and 0.9 s.
    auto tween = std::make_shared<OptimisedTilesScaleTweenCase>(tiles, 0.5f, 0.05f, 0.4f);
    EXPECT_LE(tween->Duration(), 0.9f + 1e-6f);
    EXPECT_GE(tween->Duration(), 0.55f - 1e-6f);
    // Delays are stored as fractions of the duration. If the longest were 0.4 s, the tween would
    // last 0.9 s and the stored value would be about 0.444; multiplied back it gives 0.4, and 0.5
    // s of growth ends at 0.9.
    float largest = *std::max_element(tween->Delays().begin(), tween->Delays().end());
    EXPECT_NEAR(largest * tween->Duration() + 0.5f, tween->Duration(), 1e-5f)
        << "the last tile ends with the tween";
    // Building the tween already shrinks the tiles, before it is started.
    for (TileBehavior* tile : tiles)
        EXPECT_FLOAT_EQ(tile->GetTransform().LocalScale().x, 0.01f);

    tween->StartTween();
    std::map<TileBehavior*, double> started, finished;
    double elapsed = 0;
    // The time limit keeps a tween that never ends from hanging the test.
    while (tween->IsActive() && elapsed < 2.0)
    {
        Frames(1);
        elapsed += 1.0 / 60.0;
        for (TileBehavior* tile : tiles)
        {
            float scale = tile->GetTransform().LocalScale().x;
            // The first frame above the starting scale counts as the start and the first at full
            // size as the end. Frames are 1/60 s apart, so both can be noted up to a frame late,
            // which the 1.5 frames of tolerance below allow for.
            if (scale > 0.01f && !started.count(tile)) started[tile] = elapsed;
            if (scale >= 1.0f && !finished.count(tile)) finished[tile] = elapsed;
        }
    }
    EXPECT_NEAR(elapsed, tween->Duration(), 1.5 / 60.0);
    for (size_t i = 0; i < tiles.size(); ++i)
    {
        ASSERT_TRUE(finished.count(tiles[i])) << i;
        double delay = tween->Delays()[i] * tween->Duration();
        EXPECT_NEAR(started[tiles[i]], delay, 1.5 / 60.0) << i;
        EXPECT_NEAR(finished[tiles[i]] - delay, 0.5, 1.5 / 60.0) << i;
    }
}

TEST_F(SpawnTest, SimpleGrowthSkipsEmptyColumns)
{
    // Only columns 0 and 2 of the bottom layer hold tiles; the top layer is empty.
    Build(MakeLevel({{"..", ".."}, {"#.#", "#.#", "#.#"}}));
    auto tween = std::make_shared<OptimisedTilesSimpleScaleTweenCase>(*board, 0.4f, 0.07f, 0.2f);
    float duration = tween->Duration();
    // Two occupied columns mean one delay: the second starts at 0.07 s and grows for 0.4 s, which
    // makes 0.47 s.
    EXPECT_NEAR(duration, 0.07f + 0.4f, 1e-5f);

    std::vector<float> starts;
    for (float start : tween->StartTimes())
        starts.push_back(std::round(start * duration * 1000.0f) / 1000.0f);
    std::sort(starts.begin(), starts.end());
    EXPECT_THAT(starts, ElementsAre(0.0f, 0.0f, 0.0f, 0.07f, 0.07f, 0.07f)) << "one element delay, not two";
    // The bottom layer switches after its two columns, 2 × 0.07 = 0.14 s, and the layer above 0.2
    // s later, at 0.34 s.
    EXPECT_NEAR(tween->LayerTimes()[1] * duration, 0.14f, 1e-5f);
    EXPECT_NEAR(tween->LayerTimes()[0] * duration, 0.34f, 1e-5f);
    for (TileBehavior* tile : board->Tiles())
    {
        // The tween is never started here: building it alone sets the scale to 0 and makes the
        // tiles unclickable.
        EXPECT_FLOAT_EQ(tile->GetTransform().LocalScale().x, 0.0f);
        EXPECT_FALSE(tile->IsClickable());
    }
}

TEST_F(SpawnTest, SimpleGrowthOfAFullSquareLayerRunsInRowsFromTheTop)
{
    Build(MakeLevel({{"..", ".."}, {"###", "###", "###"}}));
    SimpleSpawnAnimation reveal;
    // With linear growth an earlier start means a larger scale for as long as the tiles grow, so
    // the rows can be compared partway through.
    reveal.scaleEasing = Ease::Type::Linear;
    Play(reveal);
    Seconds(0.1);

    auto scaleAt = [&](int x, int y)
    { return board->Layers()[1](x, y).Tile()->GetTransform().LocalScale().x; };
    for (int y = 0; y < 3; ++y)
        for (int x = 1; x < 3; ++x)
            EXPECT_FLOAT_EQ(scaleAt(x, y), scaleAt(0, y)) << "a row grows as one";
    EXPECT_GT(scaleAt(0, 2), scaleAt(0, 1)) << "the top row leads";
    EXPECT_GT(scaleAt(0, 1), scaleAt(0, 0));
    EXPECT_FLOAT_EQ(scaleAt(0, 0), 0.01f) << "the bottom row has not started";

    ASSERT_TRUE(RunUntilCompleted(3.0));
    ExpectRevealed();
}

// The number of triples picks the reveal, by remainder, from those that fit the time limit. With
// all three allowed, 3, 4, 5 and 6 triples give remainders 0, 1, 2 and 0: columns, layers, random,
// columns. Choose returns a reference to one of the reveal's own members, so the addresses are
// compared.
TEST_F(SpawnTest, VariedRevealTakesTurnsByTriplesAmongThoseQuickEnough)
{
    VariedSpawnAnimation reveal;
    struct Turn
    {
        std::vector<std::string> bottomRows;
        LevelSpawnAnimation* expected;
    };
    for (const Turn& turn : {Turn{{"####", "####", "#...", "...."}, &reveal.simple},  // 3 triples
                             Turn{{"####", "####", "####", "...."}, &reveal.layers},  // 4
                             Turn{{"####", "####", "####", "###."}, &reveal.shuffle}, // 5
                             Turn{{"####", "####", "####", "####", "##.."}, &reveal.simple}})
    {
        LevelData data = MakeLevel({{"...", "...", "..."}});
        Layer bottom;
        for (const std::string& text : turn.bottomRows)
        {
            LayerRow row;
            for (char c : text)
            {
                CellData cell;
                CellData::FromSymbol(c, cell);
                row.cells.push_back(cell);
            }
            bottom.rows.push_back(std::move(row));
        }
        data.layers.push_back(std::move(bottom));
        // The first turn has no board yet; later ones must clear the old tiles before Build
        // replaces the board.
        if (board) board->Clear();
        Build(data);
        EXPECT_EQ(&reveal.Choose(*board), turn.expected) << board->Tiles().size() << " tiles";
    }

    // 180 tiles: 60 triples. The column growth takes about 1.9 s, the layers 0.8 s, the random growth 0.9 s.
    board->Clear();
    Build(LargeLevel());
    EXPECT_EQ(&reveal.Choose(*board), &reveal.simple);
    // Now two reveals are left to choose from, and 60 triples leave remainder 0 of 2, which is the
    // first of them, the layers.
    reveal.maxRevealTime = 1.0f;
    EXPECT_EQ(&reveal.Choose(*board), &reveal.layers) << "the column growth is too slow";
    // The random growth takes 0.9 s and exceeds this limit as well, but it stays available so that
    // the choice is never empty.
    reveal.maxRevealTime = 0.5f;
    EXPECT_EQ(&reveal.Choose(*board), &reveal.shuffle) << "the random growth is always a choice";
}

TEST_F(SpawnTest, VariedRevealKnowsHowLongTheColumnGrowthTakes)
{
    Build(LargeLevel());
    VariedSpawnAnimation reveal;
    float estimate = reveal.SimpleRevealTime(*board);
    EXPECT_GT(estimate, 1.5f);
    // Taken just before Play, so that the measured span holds the reveal alone.
    double start = Platform::Time::UnscaledTime();
    Play(reveal.simple);
    ASSERT_TRUE(RunUntilCompleted(10.0));
    EXPECT_NEAR(completedAt - start, estimate, 2.5 / 60.0);
    // Two layers at 0.4 s each.
    EXPECT_FLOAT_EQ(reveal.LayerRevealTime(*board), 0.8f);
}
