/*
 * Checks single tiles, the gameplay timer and the sizing of the background without building a
 * whole level. The tile tests take tiles from their kind's pool and let time run where a fade has
 * to progress. The timer is ticked by hand with chosen steps, and the background sizes come from a
 * table of cases.
 */
#include "BoardFixture.h"

#include "game/level/controller/BackgroundBehavior.h"
#include "game/level/controller/GameplayTimer.h"
#include "game/level/tile/TileBehavior.h"
#include "platform/render/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"

#include <gmock/gmock.h>

using namespace Orchardine;

namespace
{
class TileBehaviorTest : public Testing::BoardFixture
{
protected:
    TileBehavior* MakeTile(TileData* kind, ElementPosition position = {0, 0, 0})
    {
        // The object comes from the kind's own pool and is given its kind and cell by Init before
        // a test uses it. The tests do not delete it.
        TileBehavior* tile = kind->Pool()->GetPooledObject()->GetComponent<TileBehavior>();
        tile->Init(*kind, position);
        return tile;
    }
};
} // namespace

TEST_F(TileBehaviorTest, DrawingOrderFollowsTheCell)
{
    TileBehavior* tile = MakeTile(MakeKinds(1)[0], {3, 1, 0});
    // The orders fit x - y - 100 * (layer + 1): 3 - 1 - 100 = -98. Each tile has three steps of
    // drawing order to itself, with the background at 3 * -98 - 2 = -296 and the icon one above
    // it.
    EXPECT_EQ(tile->SortingOrder(), -98);
    EXPECT_EQ(tile->BackgroundSpriteRenderer()->SortingOrder(), -296);
    EXPECT_EQ(tile->IconSpriteRenderer()->SortingOrder(), -295);
    tile->SetPosition({0, 2, 2});
    EXPECT_EQ(tile->SortingOrder(), 0 - 2 - 300);
}

TEST_F(TileBehaviorTest, ScaleSetsTheSmallerSideOnTheVisualsAndTheWholeBoxOnTheCollider)
{
    TileBehavior* tile = MakeTile(MakeKinds(1)[0]);
    tile->SetScale({2.0f, 1.0f});
    // The visuals scale evenly by min(2, 1) = 1, so the picture is not stretched, while the click
    // box takes the full 2 by 1.
    EXPECT_EQ(tile->VisualsTransform().LocalScale(), glm::vec3(1.0f));
    EXPECT_EQ(tile->BoxCollider()->Size(), glm::vec2(2.0f, 1.0f));
}

TEST_F(TileBehaviorTest, StateChangesColourUnlessBlockedAndFadesOnlyWhenItDiffers)
{
    TileBehavior* tile = MakeTile(MakeKinds(1)[0]);
    // The first call sets the colour without a fade; the second asks for one but finds nothing to
    // change, so no tween may start.
    tile->SetState(true, false);
    tile->SetState(true, true);
    EXPECT_EQ(Tween::Manager()->Holder(UpdateMethod::Frame).Count(), 0) << "the colour already matches";

    tile->SetBlockState(true);
    tile->SetState(false, true);
    EXPECT_TRUE(tile->IsClickable()) << "a blocked tile keeps its state";
    EXPECT_EQ(tile->IconSpriteRenderer()->GetColor(), TileBehavior::UNCOVERED_COLOR);

    tile->SetBlockState(false);
    tile->SetState(false, true);
    EXPECT_FALSE(tile->IsClickable());
    Seconds(0.1);
    Platform::Color halfway = tile->IconSpriteRenderer()->GetColor();
    // The bounds only prove that the fade is under way: red has left 1 but is still above 0.7.
    EXPECT_LT(halfway.r, 1.0f);
    EXPECT_GT(halfway.r, 0.7f);
    EXPECT_EQ(tile->BackgroundSpriteRenderer()->GetColor(), halfway);
    Seconds(0.3);
    EXPECT_EQ(tile->IconSpriteRenderer()->GetColor(), TileBehavior::COVERED_COLOR);
}

TEST_F(TileBehaviorTest, KindsAreTheSameOnlyWhenTheyAreOneRecord)
{
    std::vector<TileData*> kinds = MakeKinds(2); // two kinds with the same (empty) picture
    TileBehavior* a = MakeTile(kinds[0]);
    TileBehavior* b = MakeTile(kinds[1]);
    TileBehavior* c = MakeTile(kinds[0]);
    EXPECT_FALSE(a->IsSameType(b));
    EXPECT_TRUE(a->IsSameType(c));
    EXPECT_FALSE(a->IsSameType(nullptr));
}

TEST(GameplayTimerTest, CountsDownWholeSecondsPausesAndFinishesOnce)
{
    GameplayTimer timer;
    std::vector<long long> shown;
    int finished = 0;
    timer.OnTimeSpanChanged.Subscribe([&](GameplayTimer::TimeSpan span) { shown.push_back(span.count()); });
    timer.OnTimerFinished.Subscribe([&] { ++finished; });
    bool popup = false;
    timer.SetPauseQuery([&] { return popup; });

    timer.SetMaxTime(3.0f);
    timer.StartTimer();
    EXPECT_EQ(timer.CurrentTimeSpan(), std::chrono::seconds(3));
    // The shown time is cut to whole seconds: 3.0 gives 3, 2.75 gives 2 and 2.0 still gives 2.
    // Starting the timer sends no notice of its own, or the count would be four.
    for (int i = 0; i < 10; ++i)
        timer.Tick(0.25f); // 2.5 s
    EXPECT_EQ(shown.size(), 3u) << "2.75 s, 1.75 s and 0.75 s each start a new whole second";
    popup = true;
    timer.Tick(5.0f);
    EXPECT_FLOAT_EQ(timer.CurrentTime(), 0.5f) << "an open pop-up stops the countdown";
    popup = false;
    // The first tick would take 0.5 s to -0.5 s, so the time is held at 0 and the timer finishes;
    // the second finds it inactive and must not finish it again.
    timer.Tick(1.0f);
    timer.Tick(1.0f);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(timer.IsActive());
    EXPECT_EQ(timer.CurrentTime(), 0.0f);
    // Reset restores the full time but does not start the countdown.
    timer.Reset();
    EXPECT_FLOAT_EQ(timer.CurrentTime(), 3.0f);
    EXPECT_FALSE(timer.IsActive());
}

// Aspects are width over height. In the second row the view is 10 * 1 = 10 wide; a picture of
// aspect 0.5 at height 10 would be only 5 wide, so it grows to 10 by 20 and overlaps the view in
// height.
struct CoverCase
{
    float pictureAspect, viewHeight, viewAspect;
    glm::vec2 size;
};
class BackgroundCover : public ::testing::TestWithParam<CoverCase>
{
};
TEST_P(BackgroundCover, CoversTheViewWithoutDistortion)
{
    const CoverCase& c = GetParam();
    glm::vec2 size = BackgroundBehavior::CoverSize(c.pictureAspect, c.viewHeight, c.viewAspect);
    EXPECT_FLOAT_EQ(size.x, c.size.x);
    EXPECT_FLOAT_EQ(size.y, c.size.y);
}
INSTANTIATE_TEST_SUITE_P(
    Table, BackgroundCover,
    ::testing::Values(CoverCase{0.5f, 10.0f, 0.5f, {5.0f, 10.0f}},  // exact fit
                      CoverCase{0.5f, 10.0f, 1.0f, {10.0f, 20.0f}}, // wide view: width rules
                      CoverCase{1.0f, 10.0f, 0.5f, {10.0f, 10.0f}}, // narrow view: height rules
                      CoverCase{2.0f, 10.0f, 0.5625f, {20.0f, 10.0f}}));
