/*
 * Checks the ribbon a TrailRenderer leaves behind a moving object: where its points lie, how it
 * tapers, and when points are added, dropped or forgotten. Each test moves the object frame by
 * frame, then looks at the stored points and at the quads submitted to a queue of its own. Points
 * age with engine time, so frame counts in these tests stand for durations.
 */
#include "platform/core/GameObject.h"
#include "platform/render/TrailRenderer.h"
#include "support/EngineFixture.h"

#include <gmock/gmock.h>
#include <glm/geometric.hpp>

using namespace Orchardine::Platform;
using Orchardine::Testing::EngineFixture;

namespace
{
class TrailRendererTest : public EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        trail = GameObject::Create("trail")->AddComponent<TrailRenderer>();
        trail->SetTime(0.5f);
        trail->SetStartWidth(0.4f);
        trail->SetEndWidth(0.0f);
        trail->SetSortingOrder(7);
    }

    // Moves the object to x and draws, one frame a step.
    RenderQueue MoveAndDraw(float x)
    {
        // The position is set before the frame runs, so that the update in that frame sees the new
        // place. Submit is called directly, and no RenderSystem is needed.
        trail->GetTransform().SetPosition({x, 0, 0});
        Frames(1);
        RenderQueue queue;
        trail->Submit(queue);
        return queue;
    }

    // In a trail quad, corners 0 and 3 form the edge toward the tail, and corners 1 and 2 the edge
    // toward the head.
    static float Width(const QuadCommand& quad, int a, int b)
    {
        return glm::distance(quad.positions[a], quad.positions[b]);
    }

    TrailRenderer* trail = nullptr;
};
} // namespace

TEST_F(TrailRendererTest, RibbonFollowsThePathAndTapersTowardTheTail)
{
    RenderQueue queue;
    for (int i = 0; i <= 5; ++i)
        queue = MoveAndDraw(0.1f * i);
    // Six points are joined by five quads, oldest first. The whole run is shorter than the 0.5 s
    // lifetime, so no point has expired.
    ASSERT_EQ(trail->PositionCount(), 6u);
    ASSERT_EQ(queue.Quads().size(), 5u);
    const auto& head = queue.Quads().back();
    const auto& tail = queue.Quads().front();
    // The newest edge is at the object and full width; the oldest is narrower and fainter.
    EXPECT_NEAR(head.positions[1].x, 0.5f, 1e-5f);
    EXPECT_NEAR(Width(head, 1, 2), 0.4f, 1e-4f);
    EXPECT_LT(Width(tail, 0, 3), Width(head, 1, 2));
    EXPECT_LT(tail.color.a, head.color.a);
    EXPECT_EQ(head.order, 7);
    // The ribbon lies across the motion: its edges are above and below the path.
    EXPECT_NEAR(head.positions[2].y, 0.2f, 1e-4f);
    EXPECT_NEAR(head.positions[1].y, -0.2f, 1e-4f);
}

TEST_F(TrailRendererTest, OldPointsAgeOutAndAStillObjectLeavesNoRibbon)
{
    for (int i = 0; i <= 5; ++i)
        MoveAndDraw(0.1f * i);
    RenderQueue queue;
    for (int i = 0; i < 40; ++i)
        queue = MoveAndDraw(0.5f); // 0.66 s standing still
    // While emitting, one point remains at the object even when older ones have expired. A ribbon
    // needs two ends, so nothing is drawn.
    EXPECT_EQ(trail->PositionCount(), 1u) << "only the point where it stopped";
    EXPECT_TRUE(queue.Quads().empty());
}

TEST_F(TrailRendererTest, SmallMovesAddNoPointAndClearForgetsThePath)
{
    MoveAndDraw(0);
    MoveAndDraw(0.005f);
    EXPECT_EQ(trail->PositionCount(), 1u) << "below the minimum vertex distance";
    EXPECT_EQ(MoveAndDraw(0.01f).Quads().size(), 1u) << "the head still draws to the object";
    MoveAndDraw(1);
    trail->Clear();
    EXPECT_EQ(trail->PositionCount(), 0u);
    // If the old path had survived Clear, this call would draw a quad.
    EXPECT_TRUE(MoveAndDraw(1).Quads().empty()) << "a cleared trail starts again where it is";
}

TEST_F(TrailRendererTest, StoppedEmittingFadesOutAndStorageIsBounded)
{
    trail->SetMaxPoints(4);
    for (int i = 0; i < 10; ++i)
        MoveAndDraw(0.1f * i);
    EXPECT_EQ(trail->PositionCount(), 4u);
    // Index 0 is the oldest point. Of the ten positions 0 to 0.9, the last four remain: 0.6, 0.7,
    // 0.8 and 0.9.
    EXPECT_NEAR(trail->GetPosition(0).x, 0.6f, 1e-5f) << "the oldest were dropped";
    trail->SetEmitting(false);
    MoveAndDraw(5);
    EXPECT_EQ(trail->PositionCount(), 4u) << "no new point while not emitting";
    for (int i = 0; i < 40; ++i)
        MoveAndDraw(5);
    // With emission off, even the last point expires, unlike in a trail that stands still while
    // emitting.
    EXPECT_EQ(trail->PositionCount(), 0u);
}

TEST_F(TrailRendererTest, DeactivatingClearsSoAPooledTrailStartsClean)
{
    for (int i = 0; i <= 3; ++i)
        MoveAndDraw(0.1f * i);
    // No frame runs between these calls and the check, so switching the object off and on must
    // clear the points by itself.
    trail->GetGameObject().SetActive(false);
    trail->GetGameObject().SetActive(true);
    EXPECT_EQ(trail->PositionCount(), 0u);
}
