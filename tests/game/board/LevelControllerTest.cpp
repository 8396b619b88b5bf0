/*
 * Plays whole situations through LevelController: taps, dock, win and loss, revive, returning
 * tiles, the countdown, and the queries others use to look at the board. A test starts the
 * controller with a list of levels, then either loads one by index or lays out a fixed board, and
 * moves time forward by hand so that flights and clears can finish. Results are read from the
 * flow, which counts wins and losses, from the save, and from recorded sounds. Several tests check
 * both before and after time has passed, because the order of events is what matters there.
 */
#include "LevelFixture.h"

#include "game/level/effects/CrateTileEffect.h"
#include "game/level/tile/TileEffect.h"

#include <gmock/gmock.h>

using namespace Orchardine;
using Orchardine::Testing::MakeLevel;

namespace
{
// Three tiles of one kind, all uncovered, on the bottom layer.
LevelData OneSet(int coinsReward = 20)
{
    // The empty top layer covers nothing. Allowing one kind makes the three tiles at (0, 1), (1,
    // 1) and (2, 1) a single match, so playing them all clears the level.
    LevelData level = MakeLevel({{"...", "...", "..."}, {"....", "###.", "....", "...."}});
    level.elementsPerLevel = 1;
    level.coinsReward = coinsReward;
    return level;
}

class LevelControllerTest : public Testing::LevelFixture
{
protected:
    // Taps every board tile in list order and lets the dock clear the matches.
    void PlayOut()
    {
        // The list is asked for again after each tap, since a tap takes a tile away and may free
        // others. The loop ends only if every tap is accepted: call it with a game running and
        // room in the dock.
        while (!LevelController::GetClickableTiles().empty())
        {
            Tap(LevelController::GetClickableTiles().front());
            Seconds(0.3);
        }
        // Leaves time for the last match to clear, which a win waits for.
        Seconds(1.5);
    }
};
} // namespace

TEST_F(LevelControllerTest, DuplicateEffectComponentsAreLoggedAndTheFirstIsKept)
{
    auto effects = DefaultEffects();
    // The default list already has a crate entry, so these two are the duplicates, and each is
    // logged once.
    effects.push_back(TileEffectEntry{TileEffectType::Crate, {"effects/crate"}, "second"});
    effects.push_back(TileEffectEntry{TileEffectType::Crate, {"effects/crate"}, "third"});
    Start({OneSet()}, effects);
    EXPECT_EQ(
        log.Count(Platform::LogLevel::Error, "Tile effect with type Crate has duplicates in the database!"),
        2);
    EXPECT_EQ(
        log.Count(Platform::LogLevel::Error, "Tile effect with type Ice has duplicates in the database!"), 0);
    TileEffect* crateEffect = LevelController::GetTileEffect(TileEffectType::Crate);
    ASSERT_NE(crateEffect, nullptr);
    EXPECT_EQ(crateEffect->EffectType(), TileEffectType::Crate);
    EXPECT_EQ(crateEffect->GetGameObject().GetTransform().SiblingIndex(), 1)
        << "the first crate entry's component";
    EXPECT_EQ(LevelController::GetTileEffect(TileEffectType::None), nullptr);
}

TEST_F(LevelControllerTest, WinningRewardsFullCoinsTheFirstTimeAndAQuarterOnAReplay)
{
    Start({OneSet(20), OneSet(20)});
    EXPECT_EQ(LevelController::GetCurrentLevelReward(), 5) << "no level loaded";

    controller->LoadLevel(0);
    ASSERT_TRUE(LevelController::IsLevelLoaded());
    ASSERT_EQ(LevelController::GetClickableTiles().size(), 3u);
    PlayOut();
    // The first win pays the full 20 and moves the progress to level 1. The second run plays level
    // 0 again, which lies below that progress, and pays 20 / 4 = 5.
    EXPECT_EQ(flow.completed, 1);
    EXPECT_EQ(Plays("level_complete"), 1);
    EXPECT_EQ(save.DisplayLevelIndex, 1);
    EXPECT_EQ(save.MaxReachedLevelIndex, 1);
    EXPECT_EQ(LevelController::CurrentReward(), 20);

    // Marks a game as running again before the level is replayed.
    flow.active = true;
    controller->LoadLevel(0);
    PlayOut();
    EXPECT_EQ(flow.completed, 2);
    EXPECT_EQ(save.DisplayLevelIndex, 1);
    EXPECT_EQ(save.MaxReachedLevelIndex, 1) << "a replay does not raise the highest level";
    EXPECT_EQ(LevelController::CurrentReward(), 5);
}

TEST_F(LevelControllerTest, SubmittingTheLastTileDoesNotWinBeforeTheDockClears)
{
    Start({OneSet()});
    controller->LoadLevel(0);
    // Collected before the loop, as each submission takes a tile off the board.
    std::vector<TileBehavior*> tiles = LevelController::GetClickableTiles();
    for (TileBehavior* tile : tiles)
        LevelController::SubmitElement(*tile);
    // An empty board alone is not a win: the three tiles are still on their way through the dock.
    // The level completes once the match has cleared and the dock is empty too.
    EXPECT_TRUE(LevelController::GetLevelRepresentation()->Tiles().empty());
    EXPECT_EQ(flow.completed, 0);
    Seconds(1.5);
    EXPECT_EQ(flow.completed, 1);
    EXPECT_TRUE(dock->IsEmpty());
}

TEST_F(LevelControllerTest, CustomLevelNeverWins)
{
    Start({OneSet()});
    // Each entry gives x, y, layer and kind, here three tiles of kind 2. They match and clear as
    // usual, but a board loaded this way neither completes nor moves the saved progress.
    LoadFixed(OneSet(), {{0, 1, 1, 2}, {1, 1, 1, 2}, {2, 1, 1, 2}});
    ASSERT_TRUE(LevelController::IsCustomLevel());
    PlayOut();
    EXPECT_TRUE(dock->IsEmpty());
    EXPECT_EQ(flow.completed, 0);
    EXPECT_EQ(save.DisplayLevelIndex, 0);
}

TEST_F(LevelControllerTest, TilesByTypeStopAtTheAmountButReturnOneForZero)
{
    Start({OneSet()});
    LoadFixed(MakeLevel({{"...", "...", "..."}, {"####", "##..", "....", "...."}}),
              {{0, 0, 1, 1}, {1, 0, 1, 1}, {2, 0, 1, 1}, {3, 0, 1, 4}, {0, 1, 1, 4}, {1, 1, 1, 4}});
    TileData* kind1 = database->GetTile(1);
    // Kind 1 stands in three cells, so the amounts 0, 2 and 10 give 1, 2 and 3 tiles. An amount of
    // 0 still gives one, but only if the kind is on the board, as the check with kind 0 shows.
    EXPECT_EQ(LevelController::GetTilesByType(kind1, 0).size(), 1u);
    EXPECT_EQ(LevelController::GetTilesByType(kind1, 2).size(), 2u);
    EXPECT_EQ(LevelController::GetTilesByType(kind1, 10).size(), 3u);
    EXPECT_TRUE(LevelController::GetTilesByType(database->GetTile(0), 0).empty());

    LevelController::SubmitElement(*Tile(0, 0, 1));
    std::vector<TileBehavior*> rest = LevelController::GetTilesByType(kind1, 10);
    // A submitted tile no longer counts, although it belonged to the same kind.
    EXPECT_THAT(rest, ::testing::ElementsAre(Tile(1, 0, 1), Tile(2, 0, 1)));
}

TEST_F(LevelControllerTest, TapOnACoveredTileIsRefusedWithSoundAndShake)
{
    Start({OneSet()});
    LoadFixed(MakeLevel({{"#..", "...", "..."}, {"##..", "##..", "....", "...."}}),
              {{0, 0, 0, 1}, {0, 0, 1, 1}, {1, 0, 1, 1}, {0, 1, 1, 2}, {1, 1, 1, 2}});
    TileBehavior* covered = Tile(0, 0, 1);
    ASSERT_FALSE(covered->IsClickable());

    // The part of the covered tile that the top tile does not overlap.
    glm::vec3 corner = covered->GetTransform().Position() -
                       glm::vec3(LevelScaler::TileSize().x * 0.3f, LevelScaler::TileSize().y * 0.3f, 0.0f);
    // The tap must hit the covered tile itself; over its middle it could reach the tile on top
    // instead.
    TapWorld(corner);
    EXPECT_EQ(Plays("tile_click_blocked"), 1);
    EXPECT_EQ(Plays("tile_click"), 0);
    ASSERT_TRUE(covered->ShakeTweenCase());
    // The shake may already have ended by now, so either state proves that it was started.
    EXPECT_TRUE(covered->ShakeTweenCase()->IsActive() || covered->ShakeTweenCase()->IsCompleted());
    EXPECT_FALSE(covered->IsSubmitted());
    EXPECT_EQ(LevelController::GetTile(ElementPosition(0, 0, 1)), covered);
    EXPECT_TRUE(dock->IsEmpty());
    // A refused tap gives sound and shake but no haptic pulse; the accepted one below gives
    // exactly one.
    EXPECT_TRUE(haptics->Pulses().empty());

    TileBehavior* top = Tile(0, 0, 0);
    // This tile is uncovered, so the second refusal can come only from the block.
    top->SetBlockState(true); // as the tutorial blocks the tiles it does not point at
    Tap(top);
    EXPECT_EQ(Plays("tile_click_blocked"), 2) << "a blocked tile refuses the tap";
    EXPECT_FALSE(top->IsSubmitted());
    EXPECT_TRUE(dock->IsEmpty());

    top->SetBlockState(false);
    Tap(top);
    EXPECT_TRUE(top->IsSubmitted());
    EXPECT_EQ(Plays("tile_click"), 1);
    EXPECT_EQ(haptics->Pulses().size(), 1u);
    // Submitting refreshes the remaining tiles by itself; the test makes no call to update states.
    EXPECT_TRUE(covered->IsClickable()) << "the submission uncovered it";
}

TEST_F(LevelControllerTest, FullDockLosesAtOnceAndRefusesFurtherTaps)
{
    Start({OneSet()});
    LoadFixed(MakeLevel({{"...", "...", "..."}, {"####", "####", "....", "...."}}), {{0, 0, 1, 0},
                                                                                     {1, 0, 1, 1},
                                                                                     {2, 0, 1, 2},
                                                                                     {3, 0, 1, 3},
                                                                                     {0, 1, 1, 4},
                                                                                     {1, 1, 1, 5},
                                                                                     {2, 1, 1, 0},
                                                                                     {3, 1, 1, 1}});
    // Six tiles of six different kinds, so nothing matches and one of the seven places stays free.
    const int order[][2] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1}, {1, 1}};
    for (const auto& cell : order)
        Tap(Tile(cell[0], cell[1], 1));
    // Lets the flights land, to show that six tiles without a match are not yet a loss.
    Seconds(0.5);
    EXPECT_EQ(flow.failed, 0);
    // A second tile of kind 1 makes only a pair, so it fills the dock. The loss is checked with no
    // time passed in between.
    Tap(Tile(3, 1, 1)); // the seventh tile makes no match
    EXPECT_EQ(flow.failed, 1) << "lost before the seventh flight ends";
    EXPECT_EQ(Plays("level_failed"), 1);

    // With the game marked active again, the refusal below comes from the full dock and not from
    // the game being over.
    flow.active = true;
    Seconds(0.5);
    Tap(Tile(2, 1, 1));
    EXPECT_EQ(Plays("tile_click_blocked"), 1) << "a full dock refuses the tap";
    EXPECT_FALSE(Tile(2, 1, 1)->IsSubmitted());
}

TEST_F(LevelControllerTest, ReviveReturnsTheThreeRightmostTilesAndTurnsInputBackOn)
{
    Start({OneSet()});
    // Seven tiles with no three alike: kind 0 twice and kinds 1 to 5 once each. Tapping them all
    // fills the dock and loses.
    LoadFixed(
        MakeLevel({{"...", "...", "..."}, {"####", "####", "....", "...."}}),
        {{0, 0, 1, 0}, {1, 0, 1, 1}, {2, 0, 1, 2}, {3, 0, 1, 3}, {0, 1, 1, 4}, {1, 1, 1, 5}, {2, 1, 1, 0}});
    for (TileBehavior* tile : LevelController::GetClickableTiles())
        Tap(tile);
    Seconds(0.5);
    ASSERT_EQ(flow.failed, 1);
    // The last tile tapped is the second 0, yet it stands beside the first: the dock groups equal
    // kinds. The rightmost three are therefore 3, 4 and 5, not the last three tapped.
    ASSERT_EQ(DockRow(), "0012345");
    RaycastController::Disable(); // as the game flow does on a loss

    flow.active = true;
    LevelController::Revive();
    EXPECT_TRUE(RaycastController::IsActive());
    Seconds(0.5);
    EXPECT_EQ(DockRow(), "0012...");
    EXPECT_EQ(LevelController::GetLevelRepresentation()->Tiles().size(), 3u);
    // The cells that kinds 3, 4 and 5 were dealt to, so each tile went back to its own place.
    for (auto [x, row] : {std::pair{3, 0}, {0, 1}, {1, 1}})
        EXPECT_NE(Tile(x, row, 1), nullptr) << x << " " << row;
}

TEST_F(LevelControllerTest, ReturnTilesFliesThemBackAndRevertsThemTogether)
{
    Start({OneSet()});
    LoadFixed(MakeLevel({{"...", "...", "..."}, {"####", "....", "....", "...."}}),
              {{0, 0, 1, 0}, {1, 0, 1, 1}, {2, 0, 1, 2}, {3, 0, 1, 3}});
    TileBehavior* a = Tile(0, 0, 1);
    TileBehavior* b = Tile(1, 0, 1);
    LevelController::SubmitElement(*a);
    LevelController::SubmitElement(*b);
    Seconds(0.5);

    int landed = 0;
    std::vector<size_t> boardSizesAtLanding;
    // Asks for three while only two are in the dock; both are returned and the call still reports
    // true.
    EXPECT_TRUE(LevelController::ReturnTiles(
        3,
        [&]
        {
            ++landed;
            boardSizesAtLanding.push_back(LevelController::GetLevelRepresentation()->Tiles().size());
        }));
    // The dock is empty as soon as the call returns, while the tiles are still in the air.
    EXPECT_TRUE(dock->IsEmpty());
    Seconds(0.5);
    // The callback runs once for each tile. Both times the board still holds only the two tiles
    // that never left; the returned ones join it afterwards, making four.
    EXPECT_EQ(landed, 2);
    EXPECT_THAT(boardSizesAtLanding, ::testing::ElementsAre(2u, 2u))
        << "reverted together after the last landing";
    EXPECT_EQ(LevelController::GetLevelRepresentation()->Tiles().size(), 4u);
    EXPECT_EQ(LevelController::GetTile(ElementPosition(0, 0, 1)), a);
    EXPECT_FALSE(a->IsSubmitted());
    EXPECT_EQ(a->SortingOrder(), TileBehavior::BoardSortingOrder(a->GetElementPosition()));

    int calls = 0;
    EXPECT_FALSE(LevelController::ReturnTiles(3, [&] { ++calls; }));
    EXPECT_EQ(calls, 1) << "an empty dock still calls back once";
}

TEST_F(LevelControllerTest, CountdownExpiryLosesOnlyWhileAGameIsActive)
{
    LevelData timed = OneSet();
    // Switched on, with two seconds to play.
    timed.timer = {true, 2};
    Start({timed, OneSet()});
    controller->LoadLevel(0);
    ASSERT_TRUE(LevelController::GetGameplayTimer()->IsActive());
    Seconds(2.2);
    EXPECT_EQ(flow.failed, 1);

    flow.active = true;
    LevelController::Revive();
    // A revive after running out of time starts the countdown afresh at its full two seconds.
    EXPECT_TRUE(LevelController::GetGameplayTimer()->IsActive());
    EXPECT_FLOAT_EQ(LevelController::GetGameplayTimer()->CurrentTime(), 2.0f);

    // An untimed level neither inherits the countdown nor gets one on a revive.
    controller->LoadLevel(1);
    EXPECT_FALSE(LevelController::GetGameplayTimer()->IsActive());
    LevelController::Revive();
    // Longer than the two seconds of the first level, so a countdown carried over would have run
    // out by now and raised the count to two.
    Seconds(3);
    EXPECT_EQ(flow.failed, 1);
}

TEST_F(LevelControllerTest, NeighbourQueriesLookAtTheFourSidesOnTheSameLayer)
{
    Start({OneSet()});
    LoadFixed(MakeLevel({{"#..", "...", "..."}, {"###.", ".#..", "....", "...."}}),
              {{1, 0, 1, 0}, {0, 0, 1, 1}, {2, 0, 1, 2}, {1, 1, 1, 3}, {0, 0, 0, 4}});
    // The order is right, next row, left. The fourth side would be y = -1, outside the grid, and
    // is passed over.
    EXPECT_THAT(LevelController::GetNeighbourTiles(ElementPosition(1, 0, 1)),
                ::testing::ElementsAre(Tile(2, 0, 1), Tile(1, 1, 1), Tile(0, 0, 1)));
    // The cell asked about may itself be empty: (3, 0) holds no tile but has (2, 0) beside it. The
    // tile at (0, 0) of layer 0 has tiles beneath it, and those do not count as neighbours.
    EXPECT_TRUE(LevelController::HasNeighbourTiles(ElementPosition(3, 0, 1)));
    EXPECT_FALSE(LevelController::HasNeighbourTiles(ElementPosition(0, 0, 0)));
    for (int layer : {-1, 2})
        EXPECT_EQ(LevelController::GetTile(ElementPosition(0, 0, layer)), nullptr) << "no layer " << layer;
    EXPECT_TRUE(LevelController::IsLevelCompletable());
}

TEST_F(LevelControllerTest, SnapshotQueriesDescribeTheBoardAndTheDock)
{
    Start({OneSet()});
    // The entries and not the symbols decide where tiles stand: (1, 0) of layer 1 is drawn filled
    // but gets no tile, while (3, 0) is drawn empty and gets one. Hence three tiles.
    LoadFixed(MakeLevel({{"#..", "...", "..."}, {"##..", "....", "....", "...."}}),
              {{0, 0, 0, 4, TileEffectType::Unknown}, {0, 0, 1, 2}, {3, 0, 1, 1, TileEffectType::Crate}});
    std::vector<LevelController::BoardTileInfo> tiles = LevelController::GetBoardTiles();
    ASSERT_EQ(tiles.size(), 3u);
    EXPECT_TRUE(tiles[0].position.EqualsWithLayer(ElementPosition(0, 0, 0)));
    EXPECT_EQ(tiles[0].kind, 4);
    EXPECT_TRUE(tiles[0].clickable);
    EXPECT_EQ(tiles[0].effect, TileEffectType::Unknown);
    // Covered by the tile at (0, 0) of layer 0.
    EXPECT_FALSE(tiles[1].clickable);
    EXPECT_EQ(tiles[2].effect, TileEffectType::Crate);

    // A tap over the cell's world point reaches the tile standing there.
    TapWorld(LevelController::GetCellWorldPosition(ElementPosition(0, 0, 0)));
    Seconds(0.5);
    EXPECT_THAT(LevelController::GetDockKinds(), ::testing::ElementsAre(4));
    EXPECT_EQ(LevelController::GetBoardTiles().size(), 2u);
}

TEST_F(LevelControllerTest, CountdownRunningOutWhileTheLastMatchClearsIsALossNotAWin)
{
    LevelData timed = OneSet();
    timed.timer = {true, 1};
    Start({timed});
    controller->LoadLevel(0);
    // Leaves 0.25 s of the one-second countdown, less than the 0.4 s the match needs just to
    // clear. Time runs out with the board already empty but tiles still in the dock.
    Seconds(0.75);
    for (TileBehavior* tile : LevelController::GetClickableTiles())
        LevelController::SubmitElement(*tile);
    Seconds(2.0); // the countdown ends before the 0.4 s clear of the flights' match
    EXPECT_EQ(flow.failed, 1);
    // The match may still clear after the loss, leaving board and dock empty, and that must not
    // count as a win.
    EXPECT_EQ(flow.completed, 0);
    EXPECT_EQ(save.MaxReachedLevelIndex, 0) << "a lost level records no progress";
    EXPECT_EQ(save.DisplayLevelIndex, 0);
    EXPECT_EQ(Plays("level_complete"), 0);
}

TEST_F(LevelControllerTest, LeavingWhileTilesFlyBackPutsThemAway)
{
    Start({OneSet()});
    LoadFixed(MakeLevel({{"...", "...", "..."}, {"####", "....", "....", "...."}}),
              {{0, 0, 1, 0}, {1, 0, 1, 1}, {2, 0, 1, 2}, {3, 0, 1, 3}});
    TileBehavior* a = Tile(0, 0, 1);
    Platform::WeakRef<TileBehavior> handle(a);
    LevelController::SubmitElement(*a);
    Seconds(0.5);
    ASSERT_TRUE(LevelController::ReturnTiles(3));
    // Unloads with the tile in mid-flight, belonging neither to the dock nor yet to the board, so
    // clearing those two alone would miss it.
    LevelController::UnloadLevel();
    // Runs past the point where the flight would have landed, so that a late landing putting the
    // tile back would show.
    Seconds(0.5);
    // The tile must be pooled, not destroyed; the next line uses the plain pointer and relies on
    // this.
    ASSERT_TRUE(handle.IsAlive());
    EXPECT_FALSE(a->GetGameObject().ActiveSelf()) << "back in its pool, not left standing over the menu";
}
