/*
 * Checks LevelRepresentation, the grid of layers that holds a level's tiles: which cells cover
 * which, when tile states are refreshed, sorting, layer nodes and clearing, and the random dealing
 * of kinds. BoardTest builds a grid from level data and places single tiles by hand, so each test
 * knows exactly what stands where. RandomLayout instead lets the grid fill itself, over several
 * layouts and many rounds, and counts the result. Layer 0 is the top layer throughout, and a
 * larger layer number lies further down.
 */
#include "BoardFixture.h"

#include "game/level/board/LevelRepresentation.h"
#include "game/level/tile/TileBehavior.h"
#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"

#include <gmock/gmock.h>

#include <map>
#include <set>

using namespace Orchardine;
using Orchardine::Testing::MakeLevel;

namespace
{
// Holds one grid at a time, with a single tile kind, since these tests care about cells and not
// about matching.
class BoardTest : public Testing::BoardFixture
{
protected:
    void SetUp() override
    {
        BoardFixture::SetUp();
        parent = Platform::GameObject::Create("Layers");
        kind = MakeKinds(1)[0];
    }

    // The data is copied into the fixture first, so a temporary from MakeLevel may be passed in
    // while the grid is built from a level that stays. The next call replaces the grid, which ends
    // the life of the reference returned before; tests that build in a loop therefore clear the
    // old grid first.
    LevelRepresentation& Build(const LevelData& levelData)
    {
        level = levelData;
        board = std::make_unique<LevelRepresentation>(level, &parent->GetTransform());
        return *board;
    }

    // Puts a tile into the cell without looking at the layout's symbols or refreshing any other
    // tile's state.
    TileBehavior* Place(int x, int y, int layer)
    {
        return board->SpawnTile(*kind, ElementPosition(x, y, layer));
    }

    Platform::GameObject* parent = nullptr;
    TileData* kind = nullptr;
    LevelData level;
    std::unique_ptr<LevelRepresentation> board;
};

// Two layers: a 3×3 top over a 4×4 bottom.
LevelData SmallOverBig()
{
    return MakeLevel({{"###", "###", "###"}, {"####", "####", "####", "####"}});
}
} // namespace

TEST_F(BoardTest, SmallerTopCellCoversTheFourBottomCellsAroundItsCorner)
{
    // Tries each top cell against each bottom cell. The smaller grid sits half a cell in, so top
    // (1, 2) covers bottom (1, 2), (2, 2), (1, 3) and (2, 3) and leaves the other twelve free.
    for (int tx = 0; tx < 3; ++tx)
        for (int ty = 0; ty < 3; ++ty)
        {
            LevelRepresentation& grid = Build(SmallOverBig());
            Place(tx, ty, 0);
            for (int bx = 0; bx < 4; ++bx)
                for (int by = 0; by < 4; ++by)
                {
                    bool covered = (bx == tx || bx == tx + 1) && (by == ty || by == ty + 1);
                    EXPECT_EQ(grid.IsTileUnconcealed(ElementPosition(bx, by, 1)), !covered)
                        << "top (" << tx << ", " << ty << ") over bottom (" << bx << ", " << by << ")";
                }
            EXPECT_TRUE(grid.IsTileUnconcealed(ElementPosition(tx, ty, 0)))
                << "the top layer is never covered";
            grid.Clear();
        }
}

// The mirror case of the test above, where cells at the rim overlap fewer cells below: top (0, 0)
// covers only bottom (0, 0), top (1, 1) covers the four from (0, 0) to (1, 1), and top (3, 3)
// covers only (2, 2).
TEST_F(BoardTest, BiggerTopCellCoversTheSmallerBottomCellsItOverlaps)
{
    // A 4×4 layer over a 3×3 bottom layer: the odd layers are the bigger grid.
    for (int tx = 0; tx < 4; ++tx)
        for (int ty = 0; ty < 4; ++ty)
        {
            LevelRepresentation& grid =
                Build(MakeLevel({{"####", "####", "####", "####"}, {"###", "###", "###"}}));
            ASSERT_FALSE(grid.Sizes().isEvenLayerBigger);
            Place(tx, ty, 0);
            for (int bx = 0; bx < 3; ++bx)
                for (int by = 0; by < 3; ++by)
                {
                    bool covered = (tx == bx || tx == bx + 1) && (ty == by || ty == by + 1);
                    EXPECT_EQ(grid.IsTileUnconcealed(ElementPosition(bx, by, 1)), !covered)
                        << "top (" << tx << ", " << ty << ") over bottom (" << bx << ", " << by << ")";
                }
            grid.Clear();
        }
}

TEST_F(BoardTest, LayerOfTheSameParityTwoAboveCoversOnlyItsOwnCell)
{
    // The 3×3 layer between the two big ones stays empty, so whatever covers the lowest tile must
    // come from layer 0. Grids of the same size line up cell on cell, which is why (1, 2) leaves
    // (2, 2) free.
    LevelRepresentation& grid = Build(MakeLevel(
        {{"####", "####", "####", "####"}, {"...", "...", "..."}, {"####", "####", "####", "####"}}));
    Place(2, 2, 2);
    EXPECT_TRUE(grid.IsTileUnconcealed(ElementPosition(2, 2, 2)));
    Place(1, 2, 0);
    EXPECT_TRUE(grid.IsTileUnconcealed(ElementPosition(2, 2, 2))) << "a neighbouring cell of the same grid";
    Place(2, 2, 0);
    EXPECT_FALSE(grid.IsTileUnconcealed(ElementPosition(2, 2, 2))) << "layer 1 is empty, layer 0 covers it";
}

// A tile keeps its clickable state and colour until UpdateStates works them out again. Placing,
// removing or adding a tile changes the grid at once but leaves its neighbours' states as they
// were, so callers have to refresh after a change.
TEST_F(BoardTest, StatesFollowTheBoardAsTilesComeAndGo)
{
    LevelRepresentation& grid = Build(SmallOverBig());
    TileBehavior* bottom = Place(1, 1, 1);
    EXPECT_TRUE(bottom->IsClickable());
    TileBehavior* top = Place(0, 0, 0);
    EXPECT_TRUE(bottom->IsClickable()) << "a placed tile sets only its own state";

    grid.UpdateStates(false);
    EXPECT_FALSE(bottom->IsClickable());
    EXPECT_EQ(bottom->IconSpriteRenderer()->GetColor(), TileBehavior::COVERED_COLOR);
    EXPECT_EQ(bottom->BackgroundSpriteRenderer()->GetColor(), TileBehavior::COVERED_COLOR);
    EXPECT_TRUE(top->IsClickable());

    // Removal takes the tile out of its cell and out of the list but does not destroy it; the same
    // object goes back in below.
    grid.RemoveObject(top);
    EXPECT_FALSE(grid.IsTileExists(ElementPosition(0, 0, 0)));
    EXPECT_THAT(grid.Tiles(), ::testing::ElementsAre(bottom));
    grid.UpdateStates(false);
    EXPECT_TRUE(bottom->IsClickable());
    EXPECT_EQ(bottom->IconSpriteRenderer()->GetColor(), TileBehavior::UNCOVERED_COLOR);

    // No cell is passed: the tile returns to the position it still carries.
    grid.AddObject(top);
    EXPECT_EQ(grid.Layers()[ElementPosition(0, 0, 0)].Tile(), top);
    grid.UpdateStates(false);
    EXPECT_FALSE(bottom->IsClickable());
}

TEST_F(BoardTest, RelinkingFindsTilesAtTheirNewCells)
{
    LevelRepresentation& grid = Build(SmallOverBig());
    TileBehavior* a = Place(0, 0, 1);
    TileBehavior* b = Place(3, 3, 1);
    TileBehavior* top = Place(2, 2, 0);
    // The top tile at (2, 2) covers (2, 2) to (3, 3) of the layer below, so b starts covered and a
    // starts free.
    grid.UpdateStates(false);
    ASSERT_FALSE(b->IsClickable());

    // The shuffle power-up swaps the two bottom tiles' cells.
    a->SetPosition(ElementPosition(3, 3, 1));
    b->SetPosition(ElementPosition(0, 0, 1));
    // SetPosition changes what the tile says about itself; relinking brings the grid's cells into
    // line with it. It also refreshes the states, as the checks below pass without a call to
    // UpdateStates.
    grid.RelinkTiles();

    EXPECT_EQ(grid.Layers()[ElementPosition(3, 3, 1)].Tile(), a);
    EXPECT_EQ(grid.Layers()[ElementPosition(0, 0, 1)].Tile(), b);
    EXPECT_EQ(grid.Layers()[ElementPosition(2, 2, 0)].Tile(), top);
    EXPECT_FALSE(a->IsClickable());
    EXPECT_TRUE(b->IsClickable());
}

// The order is layer first, from the largest number to 0, then y from the largest down, then x
// from the left. So (1, 3) precedes (0, 1) and (3, 1) on layer 1, and all three precede layer 0.
// The names starting with t count y from the other end: t02 stands at x 0, y 0.
TEST_F(BoardTest, SortedTilesRunFromTheBottomLayerUpAndFromTheTopRowDown)
{
    LevelRepresentation& grid = Build(MakeLevel({{"#.#", "...", "..#"}, {"....", "#..#", "....", ".#.."}}));
    TileBehavior* t02 = Place(0, 0, 0);
    TileBehavior* t22 = Place(2, 0, 0);
    TileBehavior* t20 = Place(2, 2, 0);
    TileBehavior* b01 = Place(0, 1, 1);
    TileBehavior* b31 = Place(3, 1, 1);
    TileBehavior* b13 = Place(1, 3, 1);
    EXPECT_THAT(grid.GetSortedTiles(), ::testing::ElementsAre(b13, b01, b31, t20, t02, t22));
    EXPECT_TRUE(grid.IsThereAnyTilesOnLayer(1));
    grid.RemoveObject(b13);
    grid.RemoveObject(b01);
    grid.RemoveObject(b31);
    EXPECT_FALSE(grid.IsThereAnyTilesOnLayer(1));
    EXPECT_THAT(grid.GetSortedTiles(), ::testing::ElementsAre(t20, t02, t22));
}

TEST_F(BoardTest, LayersAreNamedChildNodesThatClearingDestroys)
{
    LevelRepresentation& grid =
        Build(MakeLevel({{"#..", "...", "..."}, {"....", "....", "....", "...."}, {"#..", "...", "..."}}));
    ASSERT_EQ(grid.Layers().Count(), 3);
    EXPECT_EQ(grid.Layers()[0].LayerObject()->Name(), "Layer 00");
    EXPECT_EQ(grid.Layers()[2].LayerObject()->Name(), "Layer 02");
    EXPECT_EQ(grid.Layers()[1].Width(), 4);
    EXPECT_EQ(grid.Layers()[2].Width(), 3);

    TileBehavior* tile = Place(0, 0, 2);
    EXPECT_EQ(tile->GetTransform().Parent(), &grid.Layers()[2].LayerObject()->GetTransform());
    // The weak reference has to be taken before Clear, after which the grid has no layers left to
    // ask.
    Platform::WeakRef<Platform::GameObject> layerNode(grid.Layers()[0].LayerObject());
    grid.Clear();
    EXPECT_TRUE(grid.Tiles().empty());
    EXPECT_EQ(grid.Layers().Count(), 0);
    EXPECT_FALSE(tile->GetGameObject().ActiveSelf()) << "the tile is back in its pool";
    // The layer nodes are gone only once a frame has run. The tile was a child of one of them and
    // survives, so clearing must move it out before its parent is destroyed.
    Frames(1);
    EXPECT_FALSE(layerNode.IsAlive());
    EXPECT_TRUE(Platform::WeakRef<TileBehavior>(tile).IsAlive()) << "pooled tiles outlive the layer nodes";
    grid.UpdateStates(true); // an empty board has nothing to update
}

TEST_F(BoardTest, CellsOutsideTheGridAreProgrammingErrors)
{
    LevelRepresentation& grid = Build(SmallOverBig());
    // Bounds belong to the layer: x = 3 exists on the 4×4 layer 1 but not on the 3×3 layer 0. The
    // second position fails on the layer number, as there are only layers 0 and 1.
    EXPECT_THROW(grid.Layers()[ElementPosition(3, 0, 0)], std::out_of_range);
    EXPECT_THROW(grid.Layers()[ElementPosition(0, 0, 2)], std::out_of_range);
    EXPECT_FALSE(grid.IsTileExists(ElementPosition(3, 0, 0))) << "IsTileExists checks the grid bounds";
    EXPECT_FALSE(grid.IsTileExists(ElementPosition(-1, 0, 1)));
}

// The random layout places one tile on every filled cell and gives every kind whole sets of three.
struct LayoutCase
{
    const char* name;
    LevelData level;
    // How many kinds the board may draw from.
    int kinds;
    // The filled cells of all layers together. With whole sets of three, unmatched is the
    // remainder: 10 tiles leave 1.
    int tiles;
    int unmatched; // tiles of the last, short set
};

// The cases are built while the tests are registered, before any SetUp has run, so their data must
// not need the engine.
class RandomLayout : public Testing::BoardFixture, public ::testing::WithParamInterface<LayoutCase>
{
};

TEST_P(RandomLayout, DrawsSetsOfThree)
{
    const LayoutCase& layout = GetParam();
    std::vector<TileData*> available = MakeKinds(layout.kinds);
    Platform::GameObject* parent = Platform::GameObject::Create("Layers");
    // Dealing is random, so one round proves little. The generator is seeded once per test and
    // runs on from round to round, which gives varied boards that are the same in each run.
    for (int round = 0; round < 20; ++round)
    {
        LevelRepresentation board(layout.level, &parent->GetTransform());
        board.SpawnObjects(available);
        ASSERT_EQ(static_cast<int>(board.Tiles().size()), layout.tiles);

        std::map<TileData*, int> perKind;
        // Indexed by layer number, so a case may have at most eight layers.
        std::set<std::pair<int, int>> cells[8];
        for (TileBehavior* tile : board.Tiles())
        {
            const ElementPosition& p = tile->GetElementPosition();
            ASSERT_EQ(board.Layers()[p].Tile(), tile);
            ASSERT_TRUE(layout.level.layers[static_cast<size_t>(p.layerId)]
                            .rows[static_cast<size_t>(p.y)]
                            .cells[static_cast<size_t>(p.x)]
                            .IsFilled());
            // The insertion reports false when the cell is already taken.
            ASSERT_TRUE(cells[p.layerId].insert({p.x, p.y}).second) << "two tiles in one cell";
            ++perKind[tile->GetTileData()];
        }
        int unmatched = 0;
        // A kind drawn for several sets still counts a multiple of three, so only the short set
        // leaves a remainder. Ten tiles may come out as 6 and 4, giving 0 + 1 = 1.
        for (auto& [kind, count] : perKind)
            unmatched += count % 3;
        EXPECT_EQ(unmatched, layout.unmatched);
        // Puts the tiles away before the board leaves scope and the next round builds on the same
        // parent.
        board.Clear();
    }
}

// The first two cases differ by one cell, to show a full last set and a short one. ThreeLayers has
// 12 + 9 + 12 = 33 tiles, and OneKind deals four sets from a single kind.
INSTANTIATE_TEST_SUITE_P(
    Levels, RandomLayout,
    ::testing::Values(
        LayoutCase{"NineCells", MakeLevel({{"...", "...", "..."}, {"###.", "###.", "###.", "...."}}), 4, 9,
                   0},
        LayoutCase{"TenCells", MakeLevel({{"...", "...", "..."}, {"####", "###.", "###.", "...."}}), 4, 10,
                   1},
        LayoutCase{"ThreeLayers",
                   MakeLevel({{"####", "#..#", "#..#", "####"},
                              {"###", "###", "###"},
                              {"####", "#..#", "#..#", "####"}}),
                   5, 33, 0},
        LayoutCase{"OneKind", MakeLevel({{"###", "###", "###"}, {"....", "....", "....", "###."}}), 1, 12,
                   0}),
    [](const auto& info) { return std::string(info.param.name); });

// Nine sets from three kinds means kinds must repeat, so the test asks only that each entry is one
// of those offered. With no kinds to draw from the result is empty.
TEST_F(BoardTest, PrepareInitialTilesDrawsOneKindPerSet)
{
    std::vector<TileData*> available = MakeKinds(3);
    LevelRepresentation& grid = Build(MakeLevel({{"###", "###", "###"}, {"####", "####", "####", "####"}}));
    std::vector<TileData*> sets = grid.PrepareInitialTiles(available);
    EXPECT_EQ(sets.size(), 9u) << "25 filled cells need nine sets, the last one short";
    for (TileData* set : sets)
        EXPECT_THAT(available, ::testing::Contains(set));
    EXPECT_TRUE(grid.PrepareInitialTiles({}).empty());
}
