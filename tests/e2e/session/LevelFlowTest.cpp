/*
 * Plays the game from the menu through a win, a loss and the ways back, and checks both the
 * running game and the save it leaves behind. Each test starts at the menu with a three-tile level
 * at index 0 and a 21-tile level at index 1. Taps move tiles from the board to the dock; the
 * dock's contents decide win or loss, and the game flow then swaps the pages. Because the clock
 * moves only when the session is stepped, the tests can pin results to a single frame. File checks
 * wait for the queued writes first.
 */
#include "e2e/session/GameTest.h"

#include "e2e/support/SaveOnDisk.h"
#include "core/save/SaveController.h"
#include "game/app/InterfaceLookup.h"
#include "game/flow/GameController.h"
#include "game/input/RaycastController.h"
#include "game/level/tile/TileBehavior.h"
#include "game/level/dock/DockBehavior.h"
#include "game/level/dock/SlotBehavior.h"
#include "game/screens/EconomyLayouts.h"
#include "game/screens/UIComplete.h"
#include "game/screens/UIGame.h"
#include "game/screens/UIGameOver.h"
#include "game/screens/UIMainMenu.h"
#include "modules/lives/UILevelQuitPopUp.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"

namespace Orchardine::Testing
{
using namespace Platform;

namespace
{

// Tile objects that were marked for destruction yet still live: neither destroyed nor ever taken
// from their pool again.
int LeakedTiles()
{
    int leaked = 0;
    for (Scene* scene : Engine::Current()->Scenes().LoadedScenes())
        scene->ForEachObject(
            [&](GameObject& object)
            {
                // The flag alone would also count other kinds of object that are waiting for
                // removal; the component check limits the count to tiles.
                if (object.IsDestroyPending() && object.GetComponent<TileBehavior>()) ++leaked;
            });
    return leaked;
}

// Goes from the back of the dock to the first filled slot, so empty slots behind it do not matter:
// with two tiles held, the second slot answers. This is the last by position, not by time of
// tapping. An empty dock gives false.
bool LastSlotStillMoving()
{
    const auto& slots = DockBehavior::Slots();
    for (auto it = slots.rbegin(); it != slots.rend(); ++it)
        if (SlotCase* held = (*it)->Case()) return held->IsMoving();
    return false;
}
} // namespace

// Two levels of the test's own: three alike (one tile covering two), then seven kinds of three.
class LevelFlowTest : public GameTest
{
protected:
    // The levels must be in place before the game starts, as they are read by the started game. A
    // fatal failure inside StartGame would leave only that function, so the wrapper passes it on
    // and ends the setup here.
    void SetUp() override
    {
        GameTest::SetUp();
        UseLevels({FixtureAssets::ThreeTileLevel(), FixtureAssets::SevenKindLevel(0)});
        ASSERT_NO_FATAL_FAILURE(StartGame());
        ASSERT_TRUE(ReachMenu());
    }

    // Menu -> play -> the first level won by taps -> the completion page.
    void WinFirstLevel()
    {
        ASSERT_TRUE(Press(UIMainMenu::PLAY_BUTTON));
        ASSERT_TRUE(WaitForBoardInput());
        ASSERT_TRUE(PlayToWin(20.0));
    }

    // Seven taps of kinds the dock holds fewer than two of; the seventh is only pressed (its
    // frame runs), so the caller sees the frame of the loss.
    void FillDockUpToTheSeventhPress()
    {
        // Seven slots and at most two of a kind means no three ever combine, so each tap fills one
        // more slot. With seven kinds on the board there is enough choice to keep this up.
        for (int tap = 0; tap < DockBehavior::REGULAR_SLOTS_COUNT; ++tap)
        {
            ASSERT_TRUE(WaitForBoardInput()) << "tap " << tap;
            std::optional<BoardTile> tile = TileThatMakesNoMatch();
            ASSERT_TRUE(tile) << "no uncovered tile keeps the dock without three alike at tap " << tap;
            // Taps 0 to 5 run press and release; at tap 6 the sum is 7, so the press alone is
            // queued and one frame is stepped. A full tap would run the release frame too and hide
            // what the press did at once.
            if (tap + 1 < DockBehavior::REGULAR_SLOTS_COUNT)
                TapTile(*tile);
            else
            {
                QueueTileTap(*tile);
                session->Step();
            }
        }
    }
};

TEST_F(LevelFlowTest, WinReachesTheFlowOnlyOnceTheLastMatchHasClearedAndNextStartsTheFollowingLevel)
{
    ASSERT_TRUE(Press(UIMainMenu::PLAY_BUTTON));
    ASSERT_TRUE(WaitForBoardInput());
    EXPECT_EQ(LevelController::LoadedLevelIndex(), 0);
    EXPECT_EQ(ShownText("LevelNumber"), "LEVEL 1");
    ASSERT_EQ(LevelController::GetBoardTiles().size(), 3u);
    ASSERT_EQ(UncoveredTiles().size(), 1u); // the top tile covers both below

    // Negative stands for "no match yet"; the check after the wait relies on it, since the clock
    // does not go below zero.
    double combinedAt = -1;
    int matchSubscription = DockBehavior::MatchCombined.Subscribe(
        [&](const std::vector<ISlotable*>& elements)
        {
            if (elements.size() == 3) combinedAt = Time::UnscaledTime();
        });
    // The uncovered tiles are looked up again for every tap: the first tap takes the top tile and
    // only then are the two below it free.
    for (int tap = 0; tap < 3; ++tap)
    {
        ASSERT_TRUE(WaitForBoardInput());
        ASSERT_FALSE(UncoveredTiles().empty());
        TapTile(UncoveredTiles().front());
    }
    // Tiles leave the board list when tapped, not when they land, so an empty board alone must not
    // end the game.
    EXPECT_TRUE(LevelController::GetBoardTiles().empty());
    EXPECT_TRUE(GameController::GetIsGameActive()) << "won before the last tiles reached the dock";

    // Frame by frame until the flow hears of the win: only after the match has cleared, and then
    // the dock is empty.
    bool won = session->StepUntil([] { return !GameController::GetIsGameActive(); }, 3.0);
    // The handler writes to a local variable, so it is removed before the next assert can leave
    // the test.
    DockBehavior::MatchCombined.Unsubscribe(matchSubscription);
    ASSERT_TRUE(won);
    ASSERT_GE(combinedAt, 0) << "three alike in the dock did not combine";
    // The win follows the match by 0.4 seconds. The lower bound allows for rounding, the upper one
    // for two sixtieths of a second, about 0.433 in all, because the win is noticed only between
    // frames.
    EXPECT_GE(Time::UnscaledTime() - combinedAt, 0.4 - 1e-6);
    EXPECT_LE(Time::UnscaledTime() - combinedAt, 0.4 + 2.0 / 60.0);
    EXPECT_TRUE(LevelController::GetDockKinds().empty());
    EXPECT_FALSE(log.Contains("[Tween]: Custom easing"))
        << "the flight or vanish asked for a curve nobody authored";
    ASSERT_TRUE(session->StepUntil([] { return Shown<UIComplete>(); }, 2.0));
    EXPECT_FALSE(Shown<UIGame>());
    // Indices count from zero while the label counts from one: winning index 0 raises the progress
    // to 1, shown as "LEVEL 2".
    EXPECT_EQ(LevelController::Save()->MaxReachedLevelIndex, 1);

    ASSERT_TRUE(Press(UIComplete::NEXT_BUTTON));
    ASSERT_TRUE(WaitForBoardInput());
    EXPECT_EQ(LevelController::LoadedLevelIndex(), 1);
    EXPECT_EQ(LevelController::Save()->DisplayLevelIndex, 1);
    EXPECT_EQ(ShownText("LevelNumber"), "LEVEL 2");
    // Seven kinds of three tiles each.
    EXPECT_EQ(LevelController::GetBoardTiles().size(), 21u);
    EXPECT_TRUE(GameController::GetIsGameActive());
    // Comparing the whole list also catches a completion page that stayed open behind the game.
    EXPECT_EQ(ShownPages(), std::vector<std::string>{"UIGame"});
}

TEST_F(LevelFlowTest, FullDockShowsGameOverBeforeTheSeventhFlightEndsAndReplayStartsTheSameLevel)
{
    WinFirstLevel();
    ASSERT_TRUE(Press(UIComplete::NEXT_BUTTON));
    ASSERT_TRUE(WaitForBoardInput());
    // The count covers all plays so far, so the loss is measured as a difference from here.
    const int failedBefore = Plays("level_failed");

    FillDockUpToTheSeventhPress();
    // The frame of the seventh press: lost at once, while that tile is still flying.
    EXPECT_EQ(LevelController::GetDockKinds().size(), size_t(DockBehavior::REGULAR_SLOTS_COUNT));
    // A tile in flight already counts as held, which is why the loss can come before it lands.
    EXPECT_TRUE(LastSlotStillMoving());
    EXPECT_FALSE(GameController::GetIsGameActive());
    EXPECT_FALSE(RaycastController::IsActive()) << "the board still takes taps after the loss";
    EXPECT_TRUE(Shown<UIGameOver>());
    EXPECT_FALSE(Shown<UIGame>());
    EXPECT_EQ(Plays("level_failed") - failedBefore, 1);

    ASSERT_TRUE(Press(UIGameOver::REPLAY_BUTTON));
    ASSERT_TRUE(WaitForBoardInput());
    EXPECT_EQ(LevelController::LoadedLevelIndex(), 1);
    EXPECT_EQ(LevelController::Save()->DisplayLevelIndex, 1);
    EXPECT_EQ(LevelController::Save()->MaxReachedLevelIndex, 1);
    // The loss left 14 tiles on the board and 7 in the dock; a full 21 shows the level was built
    // anew.
    EXPECT_EQ(LevelController::GetBoardTiles().size(), 21u);
    EXPECT_TRUE(LevelController::GetDockKinds().empty());
    EXPECT_TRUE(GameController::GetIsGameActive());
    EXPECT_EQ(ShownPages(), std::vector<std::string>{"UIGame"});
    EXPECT_EQ(ShownText("LevelNumber"), "LEVEL 2");
    EXPECT_EQ(LeakedTiles(), 0) << "the tiles of the dock did not go back to their pools";
}

TEST_F(LevelFlowTest, HomeReturnsToTheMenuAndWritesTheSaveFile)
{
    WinFirstLevel();
    // Saving only queues the write, so reading the file without this wait could find the older
    // state.
    WaitForSaveWrites();
    SaveOnDisk won = SaveOnDisk::Read(data.Path());
    ASSERT_TRUE(won.read) << won.problem;
    EXPECT_EQ(won.Record("level").value("MaxReachedLevelIndex", -1), 1); // the win saved at once

    // A change since that write (the life at stake once lives exist) must reach the disk at home.
    SaveController::MarkAsSaveIsRequired();
    ASSERT_TRUE(Press(UIComplete::HOME_BUTTON));
    ASSERT_TRUE(session->StepUntil([] { return Shown<UIMainMenu>(); }, 2.0));
    EXPECT_EQ(ShownPages(), std::vector<std::string>{"UIMainMenu"});
    EXPECT_FALSE(GameController::GetIsGameActive());
    EXPECT_TRUE(LevelController::GetBoardTiles().empty());
    // The page can be displayed before its button accepts a press, so the button gets up to two
    // more seconds.
    EXPECT_TRUE(
        InterfaceLookup::PressableButton(UIMainMenu::PLAY_BUTTON).has_value() ||
        session->StepUntil(
            [] { return InterfaceLookup::PressableButton(UIMainMenu::PLAY_BUTTON).has_value(); }, 2.0));

    WaitForSaveWrites();
    SaveOnDisk home = SaveOnDisk::Read(data.Path());
    ASSERT_TRUE(home.read) << home.problem;
    // Exactly one write more: going home must save the marked change, and must not save it twice.
    // A missing count reads as 0 on both sides and fails too.
    EXPECT_EQ(home.file.value("saveCount", 0), won.file.value("saveCount", 0) + 1);
    nlohmann::ordered_json level = home.Record("level");
    // Comparing the names catches a field that was added or dropped, which the value checks below
    // would miss.
    EXPECT_EQ(SaveOnDisk::MemberNames(level), SaveOnDisk::LevelSaveFields());
    EXPECT_EQ(level.value("MaxReachedLevelIndex", -1), 1);
    EXPECT_EQ(level.value("DisplayLevelIndex", -1), 1);

    // The menu's play button goes on with the level reached.
    ASSERT_TRUE(Press(UIMainMenu::PLAY_BUTTON));
    ASSERT_TRUE(WaitForBoardInput());
    EXPECT_EQ(LevelController::LoadedLevelIndex(), 1);
}

TEST_F(LevelFlowTest, ExitFromTheGameScreenAsksThenReturnsToTheMenu)
{
    ASSERT_TRUE(Press(UIMainMenu::PLAY_BUTTON));
    ASSERT_TRUE(WaitForBoardInput());
    ASSERT_TRUE(Press(UIGame::EXIT_BUTTON));
    ASSERT_TRUE(session->StepUntil([] { return Shown<UILevelQuitPopUp>(); }, 2.0)); // a life is at stake
    ASSERT_TRUE(Press(EconomyLayouts::QUIT_CONFIRM_BUTTON));
    ASSERT_TRUE(session->StepUntil([] { return Shown<UIMainMenu>(); }, 2.0));
    EXPECT_EQ(ShownPages(), std::vector<std::string>{"UIMainMenu"});
    EXPECT_FALSE(GameController::GetIsGameActive());
    EXPECT_TRUE(LevelController::GetBoardTiles().empty());
    // Quitting is not a win, so the progress stays at the first level.
    EXPECT_EQ(LevelController::Save()->MaxReachedLevelIndex, 0);
}

} // namespace Orchardine::Testing
