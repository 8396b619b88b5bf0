/*
 * Pins down how ElementPosition hashes, compares, finds neighbours, does arithmetic and prints
 * itself. Each test builds its positions from constants and shares no state with the others, so
 * they can run in any order. Results whose layer matters are compared with EqualsWithLayer,
 * because plain equality would accept a wrong layer.
 */
#include "game/level/data/ElementPosition.h"

#include <gtest/gtest.h>

#include <unordered_set>

namespace Orchardine
{
namespace
{

struct HashCase
{
    int x, y, hash;
};
class ElementPositionHash : public ::testing::TestWithParam<HashCase>
{
};

TEST_P(ElementPositionHash, IsTheCantorPairingOfXAndY)
{
    const HashCase& c = GetParam();
    // The layer 5 plays no part in the expected hashes, so a hash that mixed it in would fail. For
    // (3, 4), s is 7 and 7 * 8 / 2 + 4 = 32; for (-3, 1), s is -2 and 1 + 1 = 2.
    EXPECT_EQ(ElementPosition(c.x, c.y, 5).GetHashCode(), c.hash);
}

// s(s+1)/2 + y with s = x + y, truncating toward zero.
INSTANTIATE_TEST_SUITE_P(Table, ElementPositionHash,
                         ::testing::Values(HashCase{0, 0, 0}, HashCase{1, 0, 1}, HashCase{0, 1, 2},
                                           HashCase{2, 1, 7}, HashCase{3, 4, 32}, HashCase{-1, -1, 0},
                                           HashCase{-3, 1, 2}, HashCase{0, -2, -1}));

TEST(ElementPosition, EqualityAndHashIgnoreTheLayer)
{
    const ElementPosition a(2, 3, 0), b(2, 3, 4);
    EXPECT_TRUE(a.Equals(b));
    EXPECT_TRUE(a == b);
    EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
    EXPECT_FALSE(a.EqualsWithLayer(b));
    EXPECT_TRUE(a.Equals(2, 3));
    EXPECT_FALSE(a.Equals(ElementPosition(3, 2, 0)));
    // So an unordered set keeps one entry for the cell, whatever its layer.
    std::unordered_set<ElementPosition> cells{a, b, ElementPosition(3, 2, 0)};
    EXPECT_EQ(cells.size(), 2u);
}

TEST(ElementPosition, NeighboursKeepTheLayerAndFollowTheDirectionOffsets)
{
    const ElementPosition p(4, 4, 2);
    // Up lowers y and bottom raises it, so rows are counted downward.
    EXPECT_TRUE(p.UpNeighbourPos().EqualsWithLayer({4, 3, 2}));
    EXPECT_TRUE(p.RightNeighbourPos().EqualsWithLayer({5, 4, 2}));
    EXPECT_TRUE(p.BottomNeighbourPos().EqualsWithLayer({4, 5, 2}));
    EXPECT_TRUE(p.LeftNeighbourPos().EqualsWithLayer({3, 4, 2}));
    EXPECT_TRUE(
        ElementPosition::DIRECTION_OFFSET[static_cast<int>(Direction::Up)].EqualsWithLayer({0, -1, 0}));
    EXPECT_TRUE(
        ElementPosition::DIRECTION_OFFSET[static_cast<int>(Direction::Left)].EqualsWithLayer({-1, 0, 0}));
}

TEST(ElementPosition, ArithmeticKeepsOrDropsTheLayerAsDefined)
{
    // A sum of two positions keeps the left operand's layer, here 3 and not 7, while adding or
    // subtracting a plain vector resets the layer to 0.
    EXPECT_TRUE((ElementPosition(1, 2, 3) + ElementPosition(10, 20, 7)).EqualsWithLayer({11, 22, 3}));
    EXPECT_TRUE((ElementPosition(1, 2, 3) + glm::ivec2(1, 1)).EqualsWithLayer({2, 3, 0}));
    EXPECT_TRUE((ElementPosition(1, 2, 3) - glm::ivec2(1, 1)).EqualsWithLayer({0, 1, 0}));
    EXPECT_TRUE(ElementPosition(ElementPosition(5, 6, 1), 4).EqualsWithLayer({5, 6, 4}));
}

TEST(ElementPosition, TextAndEmptiness)
{
    EXPECT_EQ(ElementPosition::Empty.ToString(), "(x:-1, y:-1, layerId:-1)");
    EXPECT_EQ(ElementPosition(3, 0, 12).ToString(), "(x:3, y:0, layerId:12)");
    EXPECT_TRUE(ElementPosition::Empty.IsEmpty());
    // A single -1, in y or in the layer, is enough to make a position empty.
    EXPECT_TRUE(ElementPosition(0, -1, 0).IsEmpty());
    EXPECT_TRUE(ElementPosition(0, 0, -1).IsEmpty());
    EXPECT_FALSE(ElementPosition(0, 0, 0).IsEmpty());
}

} // namespace
} // namespace Orchardine
