#include "game/board/LevelFixture.h"

#include "game/power_ups/GamePowerUps.h"
#include "game/power_ups/PUUndoSettings.h"
#include "modules/power_ups/PUBehavior.h"
#include "modules/power_ups/PUController.h"
#include "modules/power_ups/PUDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Orchardine;
using Orchardine::Testing::MakeLevel;

namespace
{
// Every cell of both layers can hold a tile; the tests place theirs on the bottom layer (1), all
// uncovered, unless they say otherwise.
LevelData Shape()
{
    return MakeLevel({{"###", "###", "###"}, {"####", "####", "####", "####"}});
}

// The level scene with the game's four power-ups, five of each owned, told of level loads and
// unloads as the game flow tells them.
class PowerUpsTest : public Testing::LevelFixture
{
protected:
    void SetUp() override
    {
        LevelFixture::SetUp();
        Start({Shape(), Shape()});
        for (PUType type : ALL_PU_TYPES)
        {
            std::unique_ptr<PUSettings> settings = GamePowerUps::MakeSettings(type);
            settings->defaultAmount = 5;
            powerUps.powerUps.push_back(std::move(settings));
        }
        powerUpsObject = Platform::GameObject::Create("Power Ups");
        controller = powerUpsObject->AddComponent<PUController>(powerUps);
        controller->Init();
        controller->InitBehaviors(nullptr);
        loaded =
            LevelController::LevelLoaded.Subscribe([](int index) { PUController::OnLevelLoaded(index); });
        unloaded = LevelController::LevelUnloaded.Subscribe([] { PUController::ResetBehaviors(); });
    }

    void TearDown() override
    {
        LevelController::LevelLoaded.Unsubscribe(loaded);
        LevelController::LevelUnloaded.Unsubscribe(unloaded);
        Platform::GameObject::DestroyImmediate(powerUpsObject);
        LevelFixture::TearDown();
    }

    static int Amount(PUType type) { return PUController::GetSettings(type)->Amount(); }
    static bool Busy(PUType type) { return PUController::GetPowerUpBehavior(type)->IsBusy(); }
    // How many tiles of the kind are still on the board.
    static int OnBoard(int kind)
    {
        const auto& tiles = LevelController::GetLevelRepresentation()->Tiles();
        return int(std::count_if(tiles.begin(), tiles.end(),
                                 [kind](TileBehavior* tile)
                                 { return tile->GetTileData()->Index() == kind; }));
    }
    void TapAndWait(int x, int y)
    {
        Tap(Tile(x, y, 1));
        Seconds(0.5);
    }
    // A refused use leaves the amount, the busy state and the board's flag as they were.
    void ExpectRefused(PUType type)
    {
        int amount = Amount(type);
        EXPECT_FALSE(PUController::UsePowerUp(type));
        EXPECT_EQ(Amount(type), amount) << "nothing spent";
        EXPECT_FALSE(Busy(type));
        EXPECT_FALSE(LevelController::IsBusy());
    }

    // Tiles on the bottom layer, row by row from y = 0, of the kinds given.
    static std::vector<Placed> Rows(std::initializer_list<std::vector<int>> rows)
    {
        std::vector<Placed> placed;
        int y = 0;
        for (const std::vector<int>& kinds : rows)
        {
            for (size_t x = 0; x < kinds.size(); ++x)
                placed.push_back({int(x), y, 1, kinds[x]});
            ++y;
        }
        return placed;
    }

    PUDatabase powerUps;
    Platform::GameObject* powerUpsObject = nullptr;
    PUController* controller = nullptr;
    int loaded = 0;
    int unloaded = 0;
};

} // namespace

TEST_F(PowerUpsTest, HintCompletesTheMostFrequentKindEvenWithAnotherInTheDock)
{
    LoadFixed(Shape(), Rows({{0, 0, 0}, {1, 1, 1}}));
    TapAndWait(0, 0);
    TapAndWait(1, 0);
    TapAndWait(0, 1);
    ASSERT_EQ(DockRow(), "001....");

    EXPECT_TRUE(PUController::UsePowerUp(PUType::Hint));
    EXPECT_EQ(Amount(PUType::Hint), 4);
    EXPECT_EQ(OnBoard(0), 0) << "the one missing 0 flies in";
    EXPECT_EQ(OnBoard(1), 2);
    EXPECT_TRUE(Busy(PUType::Hint));
    EXPECT_TRUE(LevelController::IsBusy());
    Seconds(1.1);
    EXPECT_EQ(DockRow(), "1......") << "the three 0 cleared";
    EXPECT_FALSE(Busy(PUType::Hint));
    EXPECT_FALSE(LevelController::IsBusy());
}

TEST_F(PowerUpsTest, HintOnATieCompletesTheLeftmostKindAndNeedsTheFreeSlots)
{
    LoadFixed(Shape(), Rows({{0, 0, 0}, {1, 1, 1}}));
    TapAndWait(0, 0);
    TapAndWait(0, 1);
    ASSERT_EQ(DockRow(), "01.....");
    EXPECT_TRUE(PUController::UsePowerUp(PUType::Hint));
    EXPECT_EQ(OnBoard(0), 0) << "two more 0 fly in";
    EXPECT_EQ(OnBoard(1), 2);
    Seconds(1.1);
    EXPECT_EQ(DockRow(), "1......");

    // Six kinds, one each, and one free slot: completing any of them takes two.
    LevelController::CompleteCustomLevel();
    LoadFixed(Shape(), Rows({{0, 1, 2, 3}, {4, 5, 0, 1}, {2, 3, 4, 5}, {0, 1, 2, 3}}));
    for (int x = 0; x < 4; ++x)
        TapAndWait(x, 0);
    TapAndWait(0, 1);
    TapAndWait(1, 1);
    ASSERT_EQ(DockRow(), "012345.");
    ExpectRefused(PUType::Hint);
}

TEST_F(PowerUpsTest, HintWithAnEmptyDockFetchesThreeOfAPlainTilesKindAndIsRefusedWithoutOne)
{
    const TileEffectType hidden = TileEffectType::Unknown;
    LoadFixed(Shape(), {{0, 0, 1, 3},
                        {1, 0, 1, 3},
                        {2, 0, 1, 3, hidden},
                        {0, 1, 1, 4, hidden},
                        {1, 1, 1, 4, hidden},
                        {2, 1, 1, 4, hidden}});
    EXPECT_TRUE(PUController::UsePowerUp(PUType::Hint));
    EXPECT_EQ(OnBoard(3), 0) << "the only plain tiles are of kind 3; the hidden 3 comes along";
    Seconds(1.1);
    EXPECT_EQ(DockRow(), ".......");

    ExpectRefused(PUType::Hint); // only hidden tiles are left
    EXPECT_EQ(OnBoard(4), 3);
}

// Two of a kind in the dock and the third on its way: nothing is left to complete, and the hint
// neither fetches a lone tile of the kind nor spends itself.
TEST_F(PowerUpsTest, HintIsRefusedWhileTheDocksKindAlreadyHasThreeOnTheirWay)
{
    LoadFixed(Shape(), Rows({{0, 0, 0}, {0, 0, 0}, {1, 1, 1}}));
    TapAndWait(0, 0);
    TapAndWait(1, 0);
    Tap(Tile(2, 0, 1)); // the third 0 still flies
    ASSERT_EQ(LevelController::GetDockKinds(), (std::vector<int>{0, 0, 0}));
    ExpectRefused(PUType::Hint);
    EXPECT_EQ(OnBoard(0), 3) << "no lone 0 fetched";

    Frames(12); // the match clears for 0.4 s
    ASSERT_TRUE(DockBehavior::Slots()[0]->Case()->IsBeingRemoved());
    ExpectRefused(PUType::Hint);
    EXPECT_EQ(OnBoard(0), 3);
}

// A linked tile fetched by a hint comes alone: its partner stays on the board, freed of the link.
TEST_F(PowerUpsTest, HintFetchesALinkedTileWithoutItsPartner)
{
    LoadFixed(Shape(), {{0, 0, 1, 0, TileEffectType::Link}, {1, 0, 1, 1}, {3, 3, 1, 0}, {3, 2, 1, 0}});
    TileBehavior* partner = Tile(1, 0, 1);
    ASSERT_NE(partner->Effect(), nullptr);
    TapAndWait(3, 3);
    EXPECT_TRUE(PUController::UsePowerUp(PUType::Hint));
    Frames(3); // a link sends its partner a frame later
    EXPECT_EQ(OnBoard(0), 0);
    EXPECT_EQ(Tile(1, 0, 1), partner);
    EXPECT_FALSE(partner->IsSubmitted());
    EXPECT_EQ(partner->Effect(), nullptr);
    Seconds(1.1);
    EXPECT_EQ(DockRow(), ".......");
}

TEST_F(PowerUpsTest, UndoTakesBackTheRightmostElementNotTheLastPicked)
{
    LoadFixed(Shape(), Rows({{0, 0, 0}, {1, 1, 1}}));
    TapAndWait(0, 0);
    TapAndWait(0, 1);
    TapAndWait(1, 0); // the second 0 joins its kind, left of the 1
    ASSERT_EQ(DockRow(), "001....");
    TileBehavior* one = LevelController::GetDockKinds().back() == 1
                            ? dynamic_cast<TileBehavior*>(DockBehavior::Slots()[2]->Case()->Behavior())
                            : nullptr;
    ASSERT_NE(one, nullptr);

    EXPECT_TRUE(PUController::UsePowerUp(PUType::Undo));
    EXPECT_TRUE(Busy(PUType::Undo));
    EXPECT_TRUE(LevelController::IsBusy());
    EXPECT_FALSE(RaycastController::IsActive());
    Seconds(0.5);
    EXPECT_EQ(DockRow(), "00.....");
    EXPECT_EQ(Tile(0, 1, 1), one) << "the 1 is back in its cell";
    EXPECT_FALSE(one->IsSubmitted());
    EXPECT_FALSE(Busy(PUType::Undo));
    EXPECT_FALSE(LevelController::IsBusy());
    EXPECT_TRUE(RaycastController::IsActive());
    EXPECT_EQ(Amount(PUType::Undo), 4);

    Tap(Tile(0, 1, 1)); // and can be picked again
    EXPECT_TRUE(one->IsSubmitted());
}

// A tile flying in or vanishing in a match cannot be taken back; the undo waits for a settled dock.
TEST_F(PowerUpsTest, UndoIsRefusedWhileADockElementMovesOrVanishesAndWithAnEmptyDock)
{
    LoadFixed(Shape(), Rows({{0, 0, 0}, {1, 1, 1}}));
    ExpectRefused(PUType::Undo);
    TapAndWait(0, 1);
    TapAndWait(0, 0);
    TapAndWait(1, 0);
    Tap(Tile(2, 0, 1));
    ASSERT_EQ(LevelController::GetDockKinds(), (std::vector<int>{1, 0, 0, 0}));
    ExpectRefused(PUType::Undo); // the third 0 flies
    Frames(12);
    ASSERT_TRUE(DockBehavior::Slots()[1]->Case()->IsBeingRemoved());
    ExpectRefused(PUType::Undo); // the three 0 vanish
    Seconds(0.5);
    ASSERT_EQ(DockRow(), "1......");
    EXPECT_TRUE(PUController::UsePowerUp(PUType::Undo));
    Seconds(0.5);
    EXPECT_EQ(DockRow(), ".......");
    EXPECT_EQ(OnBoard(1), 3);
}

// With two tiles flying back, board input and the power-up come back only once both have landed.
TEST_F(PowerUpsTest, UndoOfTwoTilesStaysBusyUntilTheLastHasLanded)
{
    dynamic_cast<PUUndoSettings*>(PUController::GetSettings(PUType::Undo))->revertElementsCount = 2;
    LoadFixed(Shape(), Rows({{0, 0, 0}, {1, 1, 1}}));
    TapAndWait(0, 0);
    TapAndWait(0, 1);
    ASSERT_EQ(DockRow(), "01.....");
    TileBehavior* zero = dynamic_cast<TileBehavior*>(DockBehavior::Slots()[0]->Case()->Behavior());
    TileBehavior* one = dynamic_cast<TileBehavior*>(DockBehavior::Slots()[1]->Case()->Behavior());

    std::vector<float> distancesAtRelease;
    int released = RaycastController::OnInputActivated.Subscribe(
        [&]
        {
            for (TileBehavior* tile : {zero, one})
                distancesAtRelease.push_back(
                    glm::distance(tile->GetTransform().Position(),
                                  LevelController::GetCellWorldPosition(tile->GetElementPosition())));
        });
    EXPECT_TRUE(PUController::UsePowerUp(PUType::Undo));
    Seconds(0.5);
    RaycastController::OnInputActivated.Unsubscribe(released);
    ASSERT_EQ(distancesAtRelease.size(), 2u) << "released once";
    EXPECT_LT(distancesAtRelease[0], 1e-4f);
    EXPECT_LT(distancesAtRelease[1], 1e-4f) << "neither tile still flying";
    EXPECT_EQ(DockRow(), ".......");
    EXPECT_EQ(Amount(PUType::Undo), 4) << "one use";
}

TEST_F(PowerUpsTest, ShuffleDealsTheMovableTilesOntoEachOthersCells)
{
    LoadFixed(Shape(), Rows({{0, 0, 0, 1}, {1, 1, 2, 2}, {2, 3, 3, 3}}));
    std::vector<std::pair<TileBehavior*, ElementPosition>> before;
    for (TileBehavior* tile : LevelController::GetLevelRepresentation()->Tiles())
        before.emplace_back(tile, tile->GetElementPosition());
    EXPECT_TRUE(PUController::UsePowerUp(PUType::Shuffle));
    EXPECT_FALSE(RaycastController::IsActive());
    int moved = 0;
    for (auto& [tile, cell] : before)
    {
        EXPECT_EQ(Tile(tile->GetElementPosition().x, tile->GetElementPosition().y, 1), tile) << "relinked";
        moved += !(tile->GetElementPosition() == cell);
    }
    EXPECT_GT(moved, 0);
    Seconds(0.2);
    EXPECT_TRUE(Busy(PUType::Shuffle)) << "still growing back";
    Seconds(0.8);
    EXPECT_FALSE(Busy(PUType::Shuffle));
    EXPECT_FALSE(LevelController::IsBusy());
    EXPECT_TRUE(RaycastController::IsActive());
    for (auto& [tile, cell] : before)
        EXPECT_FLOAT_EQ(tile->GetTransform().LocalScale().x, 1.0f);
}

TEST_F(PowerUpsTest, ShuffleIsRefusedWithOnlyLinkedTilesAndOnePlainTile)
{
    LoadFixed(Shape(), {{0, 0, 1, 0, TileEffectType::Link}, {1, 0, 1, 1}, {3, 3, 1, 2}});
    ASSERT_NE(Tile(1, 0, 1)->Effect(), nullptr);
    ExpectRefused(PUType::Shuffle);
    EXPECT_EQ(Tile(3, 3, 1)->GetElementPosition(), ElementPosition(3, 3, 1));
}

TEST_F(PowerUpsTest, ExtraSlotWorksOncePerLevelAndAgainInTheNextLevel)
{
    LevelController* level = LevelController::Instance();
    level->LoadLevel(0);
    Seconds(1.0);
    EXPECT_TRUE(PUController::UsePowerUp(PUType::ExtraSlot));
    Seconds(0.3);
    EXPECT_EQ(DockBehavior::Slots().size(), 8u);
    EXPECT_TRUE(Busy(PUType::ExtraSlot));
    EXPECT_FALSE(PUController::UsePowerUp(PUType::ExtraSlot)) << "busy for the rest of the level";
    EXPECT_EQ(Amount(PUType::ExtraSlot), 4);

    level->LoadLevel(1);
    Seconds(1.0);
    EXPECT_EQ(DockBehavior::Slots().size(), 7u) << "the eighth slot went with the level";
    EXPECT_FALSE(Busy(PUType::ExtraSlot));
    EXPECT_TRUE(PUController::UsePowerUp(PUType::ExtraSlot));
    Seconds(0.3);
    EXPECT_EQ(DockBehavior::Slots().size(), 8u);
    EXPECT_EQ(Amount(PUType::ExtraSlot), 3);
}
