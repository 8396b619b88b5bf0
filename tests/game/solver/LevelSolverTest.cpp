#include "HandBoard.h"

#include "game/level/solver/BoardState.h"
#include "game/level/solver/BotPlayer.h"
#include "game/level/solver/LevelSolver.h"
#include "platform/core/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <unordered_set>

using namespace Orchardine;
using namespace Orchardine::Testing;

namespace
{
// Plays `taps` from the start; true when they clear the board.
bool Replays(const DealtBoard& board, const std::vector<int>& taps)
{
    BoardState state(board);
    for (int tap : taps)
        if (!state.IsPickable(tap) || !state.Tap(tap)) return false;
    return state.IsWon();
}

struct KnownBoard
{
    const char* name;
    std::vector<std::string> stacks;
    std::string topRow;
    int iceStages;
    LevelSolver::Outcome answer;
};

void PrintTo(const KnownBoard& known, std::ostream* out)
{
    *out << known.name;
}

class LevelSolverKnownBoards : public ::testing::TestWithParam<KnownBoard>
{
};

TEST_P(LevelSolverKnownBoards, AnswersAsKnownAndItsWinningOrderClearsTheBoard)
{
    const KnownBoard& known = GetParam();
    const DealtBoard board = HandBoard::Stacks(known.stacks, known.topRow, known.iceStages).Deal();
    const LevelSolver::Result result = LevelSolver::Solve(board);
    ASSERT_EQ(result.outcome, known.answer) << known.name;
    if (known.answer == LevelSolver::Outcome::Won)
        EXPECT_TRUE(Replays(board, result.taps)) << known.name;
    else
        EXPECT_TRUE(result.taps.empty());
}

using O = LevelSolver::Outcome;
INSTANTIATE_TEST_SUITE_P(
    Table, LevelSolverKnownBoards,
    ::testing::Values(
        // One stack plays in one order: five kinds fit in the dock before the first match.
        KnownBoard{"five kinds", {"A B C D E A A B B C C D D E E"}, "", 3, O::Won},
        // A sixth kind before the first match fills the seventh place: one tile too many.
        KnownBoard{"six kinds", {"A B C D E F A A B B C C D D E E F F"}, "", 3, O::Lost},
        // The same tiles in two stacks: taking from the right one first fits.
        KnownBoard{"two stacks", {"A B C D E F", "A A B B C C D D E E F F"}, "", 3, O::Won},
        // The linked pair A B must go in before the stack's B comes up, while the dock has room.
        KnownBoard{"link in time", {"A A C D E F B B C C D D E E F F"}, "AL BL", 3, O::Won},
        // Six singles crack the ice over the stack; three cracks free it in time, seven do not (the
        // board then opens it, but the dock is full).
        KnownBoard{"ice freed in time",
                   {"AI A A B B C C D D E E F F G G", "B", "C", "D", "E", "F", "G"},
                   "",
                   3,
                   O::Won},
        KnownBoard{"ice freed too late",
                   {"AI A A B B C C D D E E F F G G", "B", "C", "D", "E", "F", "G"},
                   "",
                   7,
                   O::Lost}),
    [](const auto& info)
    {
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST(LevelSolver, TakesTheIceOnlyOnceThreeSubmissionsHaveCrackedIt)
{
    const DealtBoard board =
        HandBoard::Stacks({"AI A A B B C C D D E E F F G G", "B", "C", "D", "E", "F", "G"}).Deal();
    const LevelSolver::Result result = LevelSolver::Solve(board);
    ASSERT_EQ(result.outcome, LevelSolver::Outcome::Won);
    const auto ice = std::find(result.taps.begin(), result.taps.end(), board.TileAt({0, 0, 0}));
    EXPECT_EQ(ice - result.taps.begin(), 3);
}

TEST(LevelSolver, AnswersUnknownWhenTheBudgetRunsOut)
{
    const DealtBoard board = HandBoard::Stacks({"A B C D E A A B B C C D D E E"}).Deal();
    const LevelSolver::Result result = LevelSolver::Solve(board, 5);
    EXPECT_EQ(result.outcome, LevelSolver::Outcome::Unknown);
    EXPECT_EQ(result.nodes, 5);
}

TEST(BoardState, ALinkedPairSendsTheTileThatCompletesAMatchFirst)
{
    // The stack fills the dock with A A C D E F; the pair B A then only fits with its A first.
    const HandBoard hand = HandBoard::Stacks({"A A C D E F C C D D E E F F B B"}, "BL AL");
    const DealtBoard board = hand.Deal();
    BoardState state(board);
    for (int layer = 0; layer < 6; ++layer)
        ASSERT_TRUE(state.Tap(hand.At(board, 0, 0, layer)));
    ASSERT_EQ(state.Dock().Size(), 6);
    const int b = hand.At(board, 2, 0, 0), a = hand.At(board, 3, 0, 0);
    ASSERT_TRUE(state.IsPickable(b));
    EXPECT_EQ(state.TapOrder(b), (std::array<int, 2>{a, b}));
    ASSERT_TRUE(state.Tap(b));
    EXPECT_FALSE(state.IsOnBoard(a));
    EXPECT_EQ(state.Dock().Size(), 5);
}

TEST(BoardState, ALinkedTileWaitsForItsPartnerToBeUncovered)
{
    // The top tile covers the right one of the pair only.
    const HandBoard hand({{".. A."}, {"AL AL"}, {"A. .."}});
    const DealtBoard board = hand.Deal();
    BoardState state(board);
    const int free = hand.At(board, 0, 0, 1), covered = hand.At(board, 1, 0, 1);
    ASSERT_EQ(board.Tiles()[size_t(free)].partner, covered);
    ASSERT_TRUE(state.IsUncovered(free));
    EXPECT_FALSE(state.IsPickable(free));
    ASSERT_TRUE(state.Tap(hand.At(board, 1, 0, 0)));
    EXPECT_TRUE(state.IsPickable(free));
    ASSERT_TRUE(state.Tap(free));
    EXPECT_FALSE(state.IsOnBoard(covered)) << "picking one sends both";
    EXPECT_EQ(state.Dock().Count(board.Tiles()[size_t(free)].kind), 0) << "three A made a match";
}

TEST(BoardState, ACrateOpensOnTheSubmissionAfterTheOneThatUncoversIt)
{
    const HandBoard hand = HandBoard::Stacks({"B AC A A", "C"});
    const DealtBoard board = hand.Deal();
    BoardState state(board);
    const int crate = hand.At(board, 0, 0, 1);
    ASSERT_TRUE(state.Tap(hand.At(board, 0, 0, 0)));
    EXPECT_TRUE(state.IsUncovered(crate));
    EXPECT_TRUE(state.IsClosed(crate)) << "it was covered when the board heard of that submission";
    ASSERT_TRUE(state.Tap(hand.At(board, 2, 0, 0)));
    EXPECT_FALSE(state.IsClosed(crate));
}

TEST(BoardState, WhenNothingCanBeTappedEveryCrateAndIceOpens)
{
    const HandBoard hand = HandBoard::Stacks({"B AC A A", "CI C C"});
    const DealtBoard board = hand.Deal();
    BoardState state(board);
    ASSERT_TRUE(state.Tap(hand.At(board, 0, 0, 0)));
    EXPECT_FALSE(state.IsClosed(hand.At(board, 0, 0, 1)));
    EXPECT_FALSE(state.IsClosed(hand.At(board, 2, 0, 0))) << "the ice had one hit of three";
}

// An exhaustive search without the solver's cuts, for small boards.
bool ClearsExhaustively(const BoardState& state,
                        std::unordered_set<BoardState::Key, BoardState::KeyHash>& lost)
{
    if (state.IsWon()) return true;
    BoardState::Key key = state.GetKey();
    if (lost.contains(key)) return false;
    for (int i = 0; i < state.Board().Count(); ++i)
    {
        if (!state.IsPickable(i)) continue;
        BoardState after = state;
        if (after.Tap(i) && ClearsExhaustively(after, lost)) return true;
    }
    lost.insert(key);
    return false;
}

TEST(LevelSolver, AgreesWithAnExhaustiveSearchOnRandomSmallBoards)
{
    std::mt19937 random(7);
    Platform::Random::Seed(7); // links pick their partners with it
    int won = 0, lost = 0;
    for (int round = 0; round < 300; ++round)
    {
        // Five layers of 3x3 and 2x2 cells; 8 sets of up to 8 kinds; a few crates, ice and links.
        std::vector<std::string> kinds;
        for (int set = 0; set < 8; ++set)
            kinds.insert(kinds.end(), 3, std::string(1, char('A' + random() % 8)));
        const int layerCount = 5;
        auto width = [](int layer) { return layer % 2 ? 2 : 3; };
        std::vector<std::pair<int, int>> cells; // layer, cell
        for (int layer = 0; layer < layerCount; ++layer)
            for (int cell = 0; cell < width(layer) * width(layer); ++cell)
                cells.push_back({layer, cell});
        std::shuffle(cells.begin(), cells.end(), random);
        std::vector<std::vector<std::string>> grid;
        for (int layer = 0; layer < layerCount; ++layer)
            grid.emplace_back(size_t(width(layer) * width(layer)), "..");
        const char effects[] = "......CIL?";
        for (size_t t = 0; t < kinds.size(); ++t)
            grid[size_t(cells[t].first)][size_t(cells[t].second)] = kinds[t] + effects[random() % 10];
        std::vector<std::vector<std::string>> layers(layerCount);
        for (int layer = 0; layer < layerCount; ++layer)
            for (int y = 0; y < width(layer); ++y)
            {
                std::string row;
                for (int x = 0; x < width(layer); ++x)
                    row += grid[size_t(layer)][size_t(y * width(layer) + x)] + " ";
                layers[size_t(layer)].push_back(row);
            }
        const DealtBoard board = HandBoard(layers).Deal();
        std::unordered_set<BoardState::Key, BoardState::KeyHash> seen;
        const bool clears = ClearsExhaustively(BoardState(board), seen);
        const LevelSolver::Result result = LevelSolver::Solve(board);
        ASSERT_EQ(result.outcome, clears ? LevelSolver::Outcome::Won : LevelSolver::Outcome::Lost)
            << "round " << round;
        if (clears)
        {
            EXPECT_TRUE(Replays(board, result.taps)) << "round " << round;
        }
        (clears ? won : lost)++;
    }
    EXPECT_GT(won, 30);
    EXPECT_GT(lost, 30);
}

TEST(BotPlayer, ClearsAStackThatFitsAndLosesOneThatDoesNot)
{
    EXPECT_TRUE(BotPlayer::Play(HandBoard::Stacks({"A B C D E A A B B C C D D E E"}).Deal()));
    EXPECT_FALSE(BotPlayer::Play(HandBoard::Stacks({"A B C D E F A A B B C C D D E E F F"}).Deal()));
}

// Six kinds, one each, before any pair: the seventh tile fills the dock, unless a power-up comes
// first (a hint completes the first kind from under the stack; an eighth slot holds the seventh).
TEST(BotPlayer, APowerUpBeforeTheDockFillsSavesAStackItLosesAlone)
{
    const DealtBoard board = HandBoard::Stacks({"A B C D E F A A B B C C D D E E F F"}).Deal();
    ASSERT_FALSE(BotPlayer::Play(board));
    EXPECT_TRUE(BotPlayer::Play(board, {.hint = 1}));
    EXPECT_TRUE(BotPlayer::Play(board, {.extraSlot = 1}));
    EXPECT_FALSE(BotPlayer::Play(board, {.undo = 1})) << "the undone tile is the only one to pick again";
}

TEST(BoardState, AHintFetchesTheMissingTilesFromUnderOthersAndUndoTakesTheRightmostBack)
{
    const DealtBoard board = HandBoard::Stacks({"A B A", "C B A"}).Deal();
    BoardState state(board);
    ASSERT_TRUE(state.Tap(board.TileAt(ElementPosition(0, 0, 0)))); // A
    ASSERT_TRUE(state.Tap(board.TileAt(ElementPosition(2, 0, 0)))); // C
    bool lost = true;
    EXPECT_TRUE(state.Hint(lost));
    EXPECT_FALSE(lost);
    EXPECT_FALSE(state.IsOnBoard(board.TileAt(ElementPosition(0, 0, 2)))) << "the covered A came in";
    EXPECT_EQ(state.Dock().Size(), 1) << "the three A cleared, C stays";
    EXPECT_TRUE(state.Undo());
    EXPECT_TRUE(state.Dock().IsEmpty());
    EXPECT_TRUE(state.IsPickable(board.TileAt(ElementPosition(2, 0, 0))));
    EXPECT_FALSE(state.Undo()) << "an empty dock";
}

TEST(BotPlayer, SeesHiddenTilesAsHiddenAndLinkedTilesWithTheirPartner)
{
    const HandBoard hand({{"A? .. BL BL"}, {"C. .. .. .."}});
    const DealtBoard board = hand.Deal();
    BoardState state(board);
    std::vector<int> tileOfView;
    const std::vector<BoardTileView> views = BotPlayer::Views(state, tileOfView);
    ASSERT_EQ(views.size(), 4u);
    EXPECT_EQ(views[0].kind, -1);
    EXPECT_EQ(views[1].partner, 2);
    EXPECT_EQ(views[2].partner, 1);
    EXPECT_EQ(views[3].coveredBy, (std::vector<int>{0}));
    EXPECT_FALSE(views[3].clickable);
}

} // namespace
