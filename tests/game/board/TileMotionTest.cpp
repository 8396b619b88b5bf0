/*
 * Follows tiles as they fly between board and dock: what a tap reaches meanwhile, how a flight
 * ends when it is stopped or sent elsewhere, and how the trail, the turning and the easing curves
 * behave. SetUp loads one board of uncovered tiles. The flight tests tap tiles on it, then run a
 * chosen number of frames to catch the move midway, or whole seconds to see it finished. Helpers
 * read the dock's record of a tile, which knows whether it still moves, and cast the ray that a
 * tap at some point would follow.
 */
#include "LevelFixture.h"

#include "core/tween/Ease.h"
#include "core/tween/TweenInitModule.h"
#include "game/level/dock/DockTrail.h"
#include "platform/render/BoxCollider2D.h"
#include "platform/render/Physics2D.h"
#include "platform/render/RenderQueue.h"
#include "platform/render/TrailRenderer.h"

#include <gmock/gmock.h>

#include <glm/geometric.hpp>

using namespace Orchardine;
using Orchardine::Testing::MakeLevel;

namespace
{
// One bottom layer of 4 × 3 tiles under an empty top layer: every tile is uncovered.
LevelData Field()
{
    // The empty layer still counts, so the tiles are on layer 1, and their rows are y 0 to 2, the
    // range that SetUp fills.
    return MakeLevel({{"...", "...", "..."}, {"####", "####", "####", "...."}});
}

class TileMotionTest : public Testing::LevelFixture
{
protected:
    void SetUp() override
    {
        LevelFixture::SetUp();
        // The curves are in place before the level starts. The last two tests rely on this: one
        // looks in the log for a message about custom easing, and the other fetches both dock
        // curves by name.
        Ease::Init(TweenInitModule::DefaultCustomEasingFunctions()); // as the start-up module does
        Start({Field()});
        // Kinds by column, so that the rows hold three of a kind each: 0 1 2 3 / 0 1 2 3 / 0 1 2 3.
        std::vector<Placed> placed;
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x)
                placed.push_back({x, y, 1, x});
        LoadFixed(Field(), placed);
    }

    // The dock's record of the tile, or none.
    static SlotCase* SlotCaseOf(const TileBehavior* tile)
    {
        for (SlotBehavior* slot : DockBehavior::Slots())
            if (slot->Case() && slot->Case()->Behavior() == tile) return slot->Case();
        return nullptr;
    }
    static bool FliesIn(const TileBehavior* tile)
    {
        // False for a tile at rest in the dock and also for one that is not there at all, so a
        // test that means "at rest" has to check the record as well.
        SlotCase* held = SlotCaseOf(tile);
        return held && held->IsMoving();
    }

    // What a tap at this world point would reach.
    Platform::GameObject* HitAt(glm::vec3 world) const
    {
        // Goes straight to the physics query, so asking what is hit does not submit anything,
        // unlike a tap. The result is null when the ray meets nothing.
        glm::vec3 screen = camera->WorldToScreenPoint(world);
        Platform::RaycastHit hit =
            Platform::Physics2D::Raycast(camera->ScreenPointToRay({screen.x, screen.y}));
        return hit ? hit.GetGameObject() : nullptr;
    }

    // A board tile other than `except` whose click box covers the world point, if any.
    TileBehavior* BoardTileUnder(glm::vec3 world, const TileBehavior* except) const
    {
        // Looks at the click boxes of the tiles still on the board and not at the ray's result, so
        // it tells independently which tile a tap ought to reach. `except` keeps the flying tile
        // from being found under itself.
        for (TileBehavior* tile : LevelController::GetLevelRepresentation()->Tiles())
            if (tile != except && tile->BoxCollider()->ContainsXY(glm::vec2(world))) return tile;
        return nullptr;
    }

    static void ExpectNear(glm::vec3 actual, glm::vec3 expected)
    {
        EXPECT_LT(glm::distance(actual, expected), 1e-4f)
            << "at (" << actual.x << ", " << actual.y << ", " << actual.z << ")";
    }
};
} // namespace

TEST_F(TileMotionTest, FlyingAndDockedTilesLetTapsThroughAndReturnedTilesTakeThemAgain)
{
    // The top right tile flies to the first slot, diagonally over the board.
    TileBehavior* flying = Tile(3, 2, 1);
    Tap(flying);
    TileBehavior* under = nullptr;
    for (int frame = 0; frame < 30 && !under; ++frame)
    {
        EXPECT_NE(HitAt(flying->GetTransform().Position()), &flying->GetGameObject()) << "frame " << frame;
        under = BoardTileUnder(flying->GetTransform().Position(), flying);
        // Time stops as soon as a tile is found below, so that the tap further down goes to the
        // very position that was checked.
        if (!under) Frames(1);
    }
    ASSERT_NE(under, nullptr) << "the flight passes over the board";
    ASSERT_TRUE(FliesIn(flying));
    TapWorld(flying->GetTransform().Position());
    EXPECT_TRUE(under->IsSubmitted()) << "the tap reached the tile under the flight";
    // One click for the flying tile and one for the tile below it.
    EXPECT_EQ(Plays("tile_click"), 2);

    Seconds(1.0);
    // The first empty slot is number 2, so both tiles are in the dock, in slots 0 and 1.
    ASSERT_EQ(DockRow().find('.'), 2u);
    for (TileBehavior* docked : {flying, under})
    {
        ASSERT_NE(SlotCaseOf(docked), nullptr);
        ASSERT_FALSE(FliesIn(docked));
        EXPECT_NE(HitAt(docked->GetTransform().Position()), &docked->GetGameObject())
            << "resting in the dock";
    }

    // Both tiles go back to the board, where their click boxes must work again; a second tap on
    // the first one proves it.
    LevelController::ReturnTiles(2, nullptr);
    Seconds(1.0);
    ASSERT_FALSE(flying->IsSubmitted());
    EXPECT_EQ(HitAt(flying->GetTransform().Position()), &flying->GetGameObject()) << "back on the board";
    Tap(flying);
    EXPECT_TRUE(flying->IsSubmitted());
}

enum class Interruption
{
    TakenBack, // the dock stops the move (undo takes the element out)
    Cleared    // the tile goes back to its pool
};
// Runs the same flight once for each way of ending it, as neither may leave a tween moving the
// tile.
class InterruptedFlight : public TileMotionTest, public ::testing::WithParamInterface<Interruption>
{
};

TEST_P(InterruptedFlight, StopsAtOnce)
{
    TileBehavior* tile = Tile(3, 2, 1);
    glm::vec3 start = tile->GetTransform().Position();
    Tap(tile);
    // The tap has already run two frames, so the tile is stopped seven frames after the press.
    Frames(5); // past the lift, in the middle of the travel
    ASSERT_GT(glm::distance(tile->GetTransform().Position(), start), 0.05f);
    ASSERT_TRUE(FliesIn(tile));

    if (GetParam() == Interruption::TakenBack)
        EXPECT_THAT(DockBehavior::RemoveObjects(1), ::testing::ElementsAre(tile));
    else
        tile->Clear();
    glm::vec3 stoppedAt = tile->GetTransform().Position();
    glm::vec3 scale = tile->GetTransform().LocalScale();
    glm::vec3 visuals = tile->VisualsTransform().LocalScale();
    // A tween left running would show within these frames. Position, the tile's scale and the
    // scale of its visuals are compared separately, because one of them standing still does not
    // prove that the others do.
    Frames(30);
    ExpectNear(tile->GetTransform().Position(), stoppedAt);
    ExpectNear(tile->GetTransform().LocalScale(), scale);
    ExpectNear(tile->VisualsTransform().LocalScale(), visuals);
}
INSTANTIATE_TEST_SUITE_P(Ways, InterruptedFlight,
                         ::testing::Values(Interruption::TakenBack, Interruption::Cleared),
                         [](const auto& info)
                         { return info.param == Interruption::TakenBack ? "TakenBack" : "Cleared"; });

TEST_F(TileMotionTest, ARetargetedFlightLeavesItsOldCourseAndLandsInItsNewSlot)
{
    TileBehavior* a = Tile(0, 0, 1); // kind 0
    TileBehavior* b = Tile(1, 0, 1); // kind 1
    TileBehavior* c = Tile(0, 1, 1); // kind 0
    Tap(a);
    Seconds(0.5);
    Tap(b); // to slot 1
    Frames(4);
    ASSERT_TRUE(FliesIn(b));
    Tap(c); // takes slot 1 beside the other 0 and pushes b on to slot 2
    // The new flight begins with its lift, which does not travel: nothing carries b on its old course.
    glm::vec3 retargetedAt = b->GetTransform().Position();
    // The tap on c ran two frames before the position was read, so this third frame must still
    // belong to the lift.
    Frames(1);
    ExpectNear(b->GetTransform().Position(), retargetedAt);
    Seconds(0.6);
    EXPECT_EQ(DockRow().substr(0, 3), "001");
    // The anchor of slot 2 is the landing point. If the old flight had gone on, b would be drawn
    // towards slot 1.
    ExpectNear(b->GetTransform().Position(), DockBehavior::Slots()[2]->AnchorPosition());
}

TEST_F(TileMotionTest, TilesFlyWithTheirTrailAndSettleUprightWithTheAuthoredCurves)
{
    TileBehavior* tile = Tile(3, 2, 1);
    Tap(tile);
    ASSERT_NE(SlotCaseOf(tile), nullptr);
    // The pointer is kept from the flight, because the trail is looked at once more after the
    // landing, when it is back in its pool.
    Platform::GameObject* trail = SlotCaseOf(tile)->TrailObject();
    ASSERT_NE(trail, nullptr);
    Platform::TrailRenderer* ribbon = SlotCaseOf(tile)->TrailRenderer();
    ASSERT_NE(ribbon, nullptr) << "the trail object draws a ribbon";
    EXPECT_EQ(trail->GetTransform().Parent(), &tile->VisualsTransform());
    // Pairs compare by sorting layer first and by order only within the same layer, so the check
    // holds even if tile and trail are on different layers.
    auto drawKey = [](const Platform::Renderer* renderer)
    { return std::make_pair(renderer->SortingLayer(), renderer->SortingOrder()); };
    EXPECT_GT(drawKey(tile->BackgroundSpriteRenderer()), drawKey(ribbon)) << "the tile draws over its trail";
    Platform::RenderQueue queue;
    for (int i = 0; i < 8; ++i)
    {
        Frames(1);
        ribbon->Submit(queue);
    }
    // Two points would make only one straight piece; a third shows that the path was sampled on
    // the way.
    EXPECT_GE(ribbon->PositionCount(), 3u) << "the ribbon records the flight";

    Seconds(1.0);
    EXPECT_FALSE(trail->ActiveSelf()) << "back in its pool after landing";
    // The icon follows the same rule as on the board, three times the tile's order less one; in
    // the first slot that order is 10, which gives 29.
    EXPECT_EQ(drawKey(tile->IconSpriteRenderer()), std::make_pair(0, 3 * 10 - 1))
        << "resting in the first slot";
    EXPECT_LT(std::abs(tile->GetTransform().LocalEulerAngles().z), 1e-3f) << "settled upright";
    EXPECT_FALSE(log.Contains("[Tween]: Custom easing")) << "both dock curves are authored";
}

TEST_F(TileMotionTest, TheDockCurvesSwellBeforeVanishingAndSwingPastUpright)
{
    auto vanish = Ease::GetCustomEasingFunction("Dock Easing");
    auto settle = Ease::GetCustomEasingFunction("Dock Rotation Easing");
    ASSERT_NE(vanish, Ease::DefaultEasingFunction());
    ASSERT_NE(settle, Ease::DefaultEasingFunction());
    // Each starts at the far end of the normal range, so the bounds below can only be met by
    // samples that really leave 0 to 1. The 101 samples include both ends.
    float lowest = 1.0f, highest = 0.0f;
    for (int i = 0; i <= 100; ++i)
    {
        lowest = std::min(lowest, vanish->Interpolate(i / 100.0f));
        highest = std::max(highest, settle->Interpolate(i / 100.0f));
    }
    // A value below 0 moves away from the target: shrinking from 1 to 0 at -0.05 gives a scale of
    // 1.05.
    EXPECT_LT(lowest, -0.05f) << "the matched tile grows a little before it shrinks";
    // A value above 1 overshoots: turning from 20 degrees to 0 at 1.05 gives -1 degree.
    EXPECT_GT(highest, 1.05f) << "a landed tile swings just past upright";
    for (const auto& curve : {vanish, settle})
    {
        // Whatever the curves do in between, they must begin at exactly 0 and end at exactly 1, or
        // the tile would jump at the start or miss its final size or angle.
        EXPECT_FLOAT_EQ(curve->Interpolate(0.0f), 0.0f);
        EXPECT_FLOAT_EQ(curve->Interpolate(1.0f), 1.0f);
    }
}
