#include "game/autoplay/AutoplayPolicy.h"

#include <gtest/gtest.h>

using namespace Orchardine;

namespace
{
BoardTileView Tile(int kind, bool clickable = true, int covers = 0)
{
    BoardTileView view;
    view.kind = kind;
    view.clickable = clickable;
    view.covers = covers;
    return view;
}
} // namespace

TEST(AutoplayPolicy, FinishesAKindAlreadyPairedInTheDock)
{
    std::vector<BoardTileView> tiles{Tile(1, true, 4), Tile(2), Tile(3, false)};
    EXPECT_EQ(AutoplayPolicy::Choose(tiles, {2, 2}, 7), 1u);
}

TEST(AutoplayPolicy, NeverFillsTheDockWhileAMatchingChoiceExists)
{
    std::vector<BoardTileView> tiles{Tile(5, true, 9), Tile(4, true, 3), Tile(2)};
    std::vector<int> dock{1, 1, 2, 2, 3, 4};
    EXPECT_EQ(AutoplayPolicy::Choose(tiles, dock, 7), 2u) << "only kind 2 completes a match in the last slot";
    dock = {1, 1, 2, 2, 3, 4, 4};
    EXPECT_FALSE(AutoplayPolicy::Choose({}, dock, 7).has_value());
}

TEST(AutoplayPolicy, StartsAKindWithThreeFreeBeforeUncoveringAtRandom)
{
    std::vector<BoardTileView> tiles{Tile(7, true, 2), Tile(8), Tile(8), Tile(8), Tile(-1, true, 1)};
    size_t chosen = *AutoplayPolicy::Choose(tiles, {}, 7);
    EXPECT_EQ(tiles[chosen].kind, 8);
}

TEST(AutoplayPolicy, TapsOnlyClickableTiles)
{
    std::vector<BoardTileView> tiles{Tile(1, false), Tile(1, false)};
    EXPECT_FALSE(AutoplayPolicy::Choose(tiles, {1, 1}, 7).has_value());
}
