#include "game/autoplay/AutoplayPolicy.h"

#include <gtest/gtest.h>

using namespace Orchardine;

namespace
{
BoardTileView Tile(int kind, bool clickable = true, std::vector<int> coveredBy = {}, int partner = -1)
{
    BoardTileView view;
    view.kind = kind;
    view.clickable = clickable;
    view.coveredBy = std::move(coveredBy);
    view.partner = partner;
    return view;
}
} // namespace

TEST(AutoplayPolicy, FinishesAKindAlreadyPairedInTheDock)
{
    std::vector<BoardTileView> tiles{Tile(1), Tile(2), Tile(3, false, {0})};
    EXPECT_EQ(AutoplayPolicy::Choose(tiles, {2, 2}, 7), 1u);
}

TEST(AutoplayPolicy, NeverFillsTheDockWhileAMatchingChoiceExists)
{
    std::vector<BoardTileView> tiles{Tile(5), Tile(4), Tile(2), Tile(6, false, {0}), Tile(7, false, {0})};
    std::vector<int> dock{1, 1, 2, 2, 3, 4};
    EXPECT_EQ(AutoplayPolicy::Choose(tiles, dock, 7), 2u) << "only kind 2 completes a match in the last slot";
    dock = {1, 1, 2, 2, 3, 4, 4};
    EXPECT_FALSE(AutoplayPolicy::Choose({}, dock, 7).has_value());
}

TEST(AutoplayPolicy, StartsAKindWithThreeFreeBeforeUncoveringAtRandom)
{
    std::vector<BoardTileView> tiles{Tile(7), Tile(8), Tile(8), Tile(8), Tile(-1)};
    size_t chosen = *AutoplayPolicy::Choose(tiles, {}, 7);
    EXPECT_EQ(tiles[chosen].kind, 8);
}

TEST(AutoplayPolicy, TapsOnlyClickableTiles)
{
    std::vector<BoardTileView> tiles{Tile(1, false), Tile(1, false)};
    EXPECT_FALSE(AutoplayPolicy::Choose(tiles, {1, 1}, 7).has_value());
}

TEST(AutoplayPolicy, PlaysALinkedPairAsTheTwoTilesItSends)
{
    // Five kinds in the dock: a pair of two new kinds would fill it, a single that pairs does not.
    std::vector<BoardTileView> tiles{Tile(6, true, {}, 1), Tile(7, true, {}, 0), Tile(1)};
    EXPECT_EQ(AutoplayPolicy::Choose(tiles, {1, 2, 3, 4, 5}, 7), 2u);
    // With two 6 in the dock the pair's 6 goes in first and completes them: the pair fits, the
    // single would fill the last place.
    tiles = {Tile(8), Tile(7, true, {}, 2), Tile(6, true, {}, 1)};
    size_t chosen = *AutoplayPolicy::Choose(tiles, {6, 6, 1, 2, 3, 4}, 7);
    EXPECT_NE(chosen, 0u);
}

TEST(AutoplayPolicy, LooksOneTapAheadForTheTileThatCompletesAMatch)
{
    // Tile 0 lies over a 1 that would complete the two in the dock; tile 1 over nothing.
    std::vector<BoardTileView> tiles{Tile(2), Tile(3), Tile(1, false, {0})};
    EXPECT_EQ(AutoplayPolicy::Choose(tiles, {1, 1}, 7), 0u);
}
