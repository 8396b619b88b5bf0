/*
 * Plays a three-tile level until just a locked tile is left, and checks that the game unlocks it
 * and the level can be won. The same test runs for a crate and for ice, with the letter, effect
 * and sound taken from the case. It taps the free tile first and the covering tile second, then
 * reads the board and the play counts, and at last taps the freed tile and waits for the complete
 * page.
 */
#include "e2e/session/GameTest.h"
#include "game/effectintro/UIEffectIntro.h"
#include "game/flow/GameController.h"
#include "game/screens/UIComplete.h"
#include "game/screens/UIMainMenu.h"

#include <algorithm>

namespace Orchardine::Testing
{

namespace
{
struct LockedTileCase
{
    const char* name;
    const char* lockedCell; // the level file's letter for the effect
    TileEffectType effect;
    const char* sound; // the effect's own
    // How many times `sound` plays while the tile is let go: once for the crate, not at all for
    // ice.
    int soundsWhenFreed;
};

// Three tiles of one kind: a top tile over a locked one, and a free one beside them.
nlohmann::ordered_json LockedUnderTopLevel(const LockedTileCase& locked)
{
    nlohmann::ordered_json level;
    level["editorNote"] = std::string("a top tile over a locked tile, and one more");
    level["bottomLayerWidth"] = 3;
    level["bottomLayerHeight"] = 2;
    level["useInRandomizer"] = true;
    // One kind, so the three tiles make one matching set.
    level["elementsPerLevel"] = 1;
    level["coinsReward"] = 20;
    level["timer"] = {{"enabled", false}, {"value", 60}};
    // The top layer is one row of two cells, the lower one two rows of three. The top tile stands
    // at cell 0 0 over the locked one, and the free tile is at cell 2 0, beyond the top layer's
    // width.
    level["layers"] = {{{"rows", {"#."}}}, {{"rows", {std::string(locked.lockedCell) + ".#", "..."}}}};
    return level;
}

class StuckBoardTest : public GameTest, public ::testing::WithParamInterface<LockedTileCase>
{
};
} // namespace

// Once the last free tile has gone, nothing on the board could ever be tapped again: the locked
// tile is let go, and the untimed level can still be won.
TEST_P(StuckBoardTest, LockedTilesAreFreedWhenNoTileCanBeTappedAfterASubmission)
{
    UseLevels({LockedUnderTopLevel(GetParam())});
    ASSERT_NO_FATAL_FAILURE(StartGame());
    ASSERT_TRUE(ReachMenu());
    ASSERT_TRUE(Press(UIMainMenu::PLAY_BUTTON));
    ASSERT_TRUE(Press(UIEffectIntro::CLOSE_BUTTON)) << "the first crate or ice level says what it is";
    ASSERT_TRUE(WaitForBoardInput());

    std::vector<BoardTile> board = LevelController::GetBoardTiles();
    ASSERT_EQ(board.size(), 3u);
    // Asks for the uncovered tiles afresh on each call, because taps change them; the result is
    // empty when no uncovered tile has that layer and effect.
    auto uncovered = [](int layer, TileEffectType effect)
    {
        std::vector<BoardTile> tiles = UncoveredTiles();
        auto found = std::find_if(tiles.begin(), tiles.end(),
                                  [&](const BoardTile& tile)
                                  { return tile.position.layerId == layer && tile.effect == effect; });
        return found == tiles.end() ? std::nullopt : std::optional<BoardTile>(*found);
    };
    const TileEffectType locked = GetParam().effect;
    ASSERT_EQ(std::count_if(board.begin(), board.end(),
                            [locked](const BoardTile& tile) { return tile.effect == locked; }),
              1);
    ASSERT_FALSE(uncovered(1, locked)) << "the top tile covers the locked one";

    // The order matters: with this tile gone first, tapping the top one leaves just the locked
    // tile. The other way round, a free tile would remain and the board would not be stuck.
    std::optional<BoardTile> beside = uncovered(1, TileEffectType::None);
    ASSERT_TRUE(beside);
    TapTile(*beside);
    ASSERT_TRUE(WaitForBoardInput());
    std::optional<BoardTile> top = uncovered(0, TileEffectType::None);
    ASSERT_TRUE(top);
    // Taken just before the tap, so that plays from earlier in the run do not count.
    const int soundsBefore = Plays(GetParam().sound);
    TapTile(*top);

    EXPECT_EQ(Plays(GetParam().sound) - soundsBefore, GetParam().soundsWhenFreed);
    board = LevelController::GetBoardTiles();
    ASSERT_EQ(board.size(), 1u);
    EXPECT_EQ(board.front().effect, TileEffectType::None) << "the board was left with no move";
    EXPECT_TRUE(board.front().clickable);

    ASSERT_TRUE(WaitForBoardInput());
    // A refused tap would raise this count, so an unchanged count shows that the freed tile took
    // the tap.
    const int refusedBefore = Plays("tile_click_blocked");
    TapTile(board.front());
    EXPECT_EQ(Plays("tile_click_blocked"), refusedBefore);
    // The third tile of the kind completes the set and empties the board, which brings up the
    // complete page.
    EXPECT_TRUE(session->StepUntil([] { return Shown<UIComplete>(); }, 5.0))
        << "board: " << LevelController::GetBoardTiles().size()
        << ", dock: " << LevelController::GetDockKinds().size();
}

INSTANTIATE_TEST_SUITE_P(
    Effects, StuckBoardTest,
    ::testing::Values(LockedTileCase{"Crate", "C", TileEffectType::Crate, "crate_crack_sound", 1},
                      LockedTileCase{"Ice", "I", TileEffectType::Ice, "ice_crack_sound", 0}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace Orchardine::Testing
