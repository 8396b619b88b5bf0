#include "e2e/session/GameTest.h"

#include "game/flow/GameController.h"
#include "game/level/dock/DockBehavior.h"
#include "game/level/dock/SlotBehavior.h"
#include "game/screens/UIComplete.h"
#include "game/screens/UIGameOver.h"
#include "game/screens/UIMainMenu.h"
#include "platform/core/Time.h"

#include <algorithm>
#include <vector>

namespace Orchardine::Testing
{
using namespace Platform;

namespace
{
// A fast player: several matches fly in and clear at once.
class DockRushTest : public GameTest
{
protected:
    void Play(const nlohmann::ordered_json& level)
    {
        UseLevels({level});
        ASSERT_NO_FATAL_FAILURE(StartGame());
        ASSERT_TRUE(ReachMenu());
        ASSERT_TRUE(Press(UIMainMenu::PLAY_BUTTON));
        ASSERT_TRUE(WaitForBoardInput());
        for (const BoardTile& tile : LevelController::GetBoardTiles())
            if (std::find(kinds.begin(), kinds.end(), tile.kind) == kinds.end()) kinds.push_back(tile.kind);
    }

    // Presses a tile of the `k`-th kind seen on the board, then runs `frames` frames.
    void PressKind(size_t k, int frames)
    {
        std::optional<BoardTile> tile = UncoveredTileOfKind(kinds.at(k));
        ASSERT_TRUE(tile) << "no tile of kind " << k << " left";
        QueueTileTap(*tile);
        session->StepFrames(frames);
    }

    std::vector<int> kinds; // in the order the board lists them first
};
} // namespace

// A A B B C C at rest, then A, B, D, E, F, C six frames apart: three matches clear one after
// another, and D half a second later has room, because the places of a confirmed match never count.
TEST_F(DockRushTest, ThreeMatchesClearingAtOnceLeaveRoomForTheTilesTappedMeanwhile)
{
    ASSERT_NO_FATAL_FAILURE(Play(FixtureAssets::FlatLevel(6, 3, 6)));
    // Every kind comes in sets of three; with five kinds F is a second tile of E's kind.
    ASSERT_GE(kinds.size(), 5u);
    constexpr size_t A = 0, B = 1, C = 2, D = 3, E = 4;
    const size_t F = kinds.size() > 5 ? 5 : E;
    for (size_t k : {A, A, B, B, C, C})
        ASSERT_NO_FATAL_FAILURE(PressKind(k, 2));
    session->StepSeconds(0.5);
    ASSERT_EQ(LevelController::GetDockKinds(),
              (std::vector<int>{kinds[A], kinds[A], kinds[B], kinds[B], kinds[C], kinds[C]}));

    for (size_t k : {A, B, D, E, F, C})
        ASSERT_NO_FATAL_FAILURE(PressKind(k, 6));
    session->StepSeconds(0.4);
    ASSERT_NO_FATAL_FAILURE(PressKind(D, 1));
    EXPECT_TRUE(GameController::GetIsGameActive()) << "lost with a match still clearing";

    session->StepSeconds(1.0);
    EXPECT_FALSE(Shown<UIGameOver>());
    EXPECT_TRUE(GameController::GetIsGameActive());
    EXPECT_EQ(LevelController::GetDockKinds(), (std::vector<int>{kinds[D], kinds[D], kinds[E], kinds[F]}));
    EXPECT_EQ(DockBehavior::Slots().size(), size_t(DockBehavior::REGULAR_SLOTS_COUNT));
}

// Two matches in flight when the board empties: the first one cleared is not yet the win; the win
// comes 0.4 seconds after the last match combined, with the dock empty.
TEST_F(DockRushTest, TheWinWaitsForTheLastMatchToClear)
{
    ASSERT_NO_FATAL_FAILURE(Play(FixtureAssets::FlatLevel(3, 2, 2)));
    ASSERT_EQ(kinds.size(), 2u);
    std::vector<double> combinedAt;
    int subscription = DockBehavior::MatchCombined.Subscribe([&](const std::vector<ISlotable*>&)
                                                             { combinedAt.push_back(Time::UnscaledTime()); });
    for (size_t k : {0, 0, 0, 1, 1, 1})
        ASSERT_NO_FATAL_FAILURE(PressKind(k, 2));
    ASSERT_TRUE(LevelController::GetBoardTiles().empty());

    bool won = session->StepUntil([] { return !GameController::GetIsGameActive(); }, 3.0);
    DockBehavior::MatchCombined.Unsubscribe(subscription);
    ASSERT_TRUE(won);
    EXPECT_TRUE(LevelController::GetDockKinds().empty());
    ASSERT_EQ(combinedAt.size(), 2u);
    EXPECT_LT(combinedAt[0], combinedAt[1]);
    const double clearTime = Time::UnscaledTime() - combinedAt[1];
    EXPECT_GE(clearTime, 0.4 - 1e-6);
    EXPECT_LE(clearTime, 0.4 + 2.0 / 60.0);
    EXPECT_TRUE(session->StepUntil([] { return Shown<UIComplete>(); }, 2.0));
}

} // namespace Orchardine::Testing
