/*
 * Tests coroutines that run under a component's ownership, together with events and the engine's
 * clock. A routine runs inside StartRoutine up to its first wait and is then resumed by frames,
 * which the tests advance by hand and count. Stopping a routine or deactivating its host ends it
 * at a wait, so code after that wait must not run. Frames last 1/60 s here, and the expected frame
 * numbers rest on that.
 */
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "support/EngineFixture.h"

#include <gmock/gmock.h>

using namespace Orchardine::Platform;
using Orchardine::Testing::EngineFixture;

namespace
{
class Host : public Component
{
};

class RoutineTest : public EngineFixture
{
protected:
    Host* host = nullptr;
    void SetUp() override
    {
        EngineFixture::SetUp();
        host = GameObject::Create("host")->AddComponent<Host>();
    }
};

// The wait is taken by value and so lives in the coroutine's own frame. The marker is a reference
// and must outlive the routine; it receives the number of the frame in which the wait ended.
Routine WaitThen(RoutineAwaiter wait, int& marker)
{
    co_await std::move(wait);
    marker = static_cast<int>(Time::FrameCount());
}
} // namespace

TEST_F(RoutineTest, RunsAtOnceUntilTheFirstWait)
{
    int before = 0, after = 0;
    // The lambda is kept in a named variable because a coroutine reaches its captures through the
    // closure object, which must still exist when the routine resumes.
    auto routine = [&]() -> Routine
    {
        before = 1;
        co_await NextFrame();
        after = 1;
    };
    host->StartRoutine(routine());
    EXPECT_EQ(before, 1);
    EXPECT_EQ(after, 0);
    Frames(1);
    EXPECT_EQ(after, 1);
}

TEST_F(RoutineTest, GameTimeWaitFreezesUnderZeroTimeScaleRealTimeDoesNot)
{
    int scaled = 0, real = 0;
    host->StartRoutine(WaitThen(WaitForSeconds(0.5), scaled));
    host->StartRoutine(WaitThen(WaitForSecondsRealtime(0.5), real));
    Time::SetTimeScale(0.0f);
    Frames(60);
    EXPECT_EQ(scaled, 0);
    // Half a second at 1/60 s a frame is 30 frames, even though game time stands still.
    EXPECT_EQ(real, 30) << "real time passes 1/60 s a frame";
    Time::SetTimeScale(1.0f);
    // The 60 frozen frames counted for nothing. After 29 more the wait has seen 29/60 s, and the
    // 30th completes it in frame 60 + 30 = 90.
    Frames(29);
    EXPECT_EQ(scaled, 0);
    Frames(1);
    EXPECT_EQ(scaled, 90);
}

TEST_F(RoutineTest, FramesConditionEndOfFrameAndChildRoutine)
{
    std::vector<std::string> order;
    bool flag = false;
    auto child = [&]() -> Routine
    {
        co_await WaitFrames(2);
        order.push_back("child done");
    };
    auto parent = [&]() -> Routine
    {
        co_await WaitUntil([&] { return flag; });
        order.push_back("condition");
        co_await WaitForEndOfFrame();
        order.push_back("end of frame");
        co_await child();
        order.push_back("parent resumed");
    };
    host->StartRoutine(parent());
    Frames(3);
    EXPECT_TRUE(order.empty());
    flag = true;
    Frames(1);
    // The condition and the end-of-frame wait are both met within the one frame after the flag is
    // set.
    EXPECT_THAT(order, ::testing::ElementsAre("condition", "end of frame"));
    Frames(2);
    // The parent resumes in the same frame in which its child finishes, so awaiting a child costs
    // no extra frame.
    EXPECT_THAT(order, ::testing::ElementsAre("condition", "end of frame", "child done", "parent resumed"));
    EXPECT_EQ(engine->Routines().Count(), 0u);
}

TEST_F(RoutineTest, EndsWithItsOwnerAndCanStopItself)
{
    int ticks = 0;
    RoutineHandle self;
    auto forever = [&]() -> Routine
    {
        for (;;)
        {
            ++ticks;
            co_await NextFrame();
        }
    };
    auto stopper = [&]() -> Routine
    {
        // This first wait lets StartRoutine return and fill in the handle before the routine uses
        // it.
        co_await NextFrame();
        // Stopping itself does not cut the routine off here: it runs on to the next wait and is
        // not resumed from there.
        host->StopRoutine(self);
        co_await NextFrame();
        ADD_FAILURE() << "a stopped routine must not resume";
    };
    RoutineHandle looping = host->StartRoutine(forever());
    self = host->StartRoutine(stopper());
    Frames(3);
    EXPECT_FALSE(engine->Routines().IsRunning(self));
    EXPECT_TRUE(engine->Routines().IsRunning(looping));
    host->GetGameObject().SetActive(false);
    EXPECT_FALSE(engine->Routines().IsRunning(looping)) << "deactivation stops owned routines";
    int seen = ticks;
    Frames(3);
    EXPECT_EQ(ticks, seen);
}

TEST(EventTest, HandlersMayUnsubscribeAndSubscribeWhileRaised)
{
    Event<int> event;
    std::vector<int> seen;
    int second = 0;
    int first = event.Subscribe(
        [&](int v)
        {
            seen.push_back(v);
            // The second handler is removed before its turn, so -1 is never recorded. The one
            // added on the next line must sit out the current raise, which leaves just 1 in the
            // list.
            event.Unsubscribe(second);
            event.Subscribe([&](int w) { seen.push_back(100 + w); });
        });
    second = event.Subscribe([&](int v) { seen.push_back(-v); });
    event.Invoke(1);
    EXPECT_THAT(seen, ::testing::ElementsAre(1));
    event.Unsubscribe(first);
    // The added handler is the only one left, and it records 100 + 2 = 102.
    event.Invoke(2);
    EXPECT_THAT(seen, ::testing::ElementsAre(1, 102));
}

TEST_F(RoutineTest, FixedStepsFollowScaledTime)
{
    long before = engine->FixedStepCount();
    Frames(60);
    // Sixty frames make one second of game time, and 50 steps in it means 0.02 s each. The
    // tolerance of 1 allows for a step falling on either side of the boundary.
    EXPECT_NEAR(engine->FixedStepCount() - before, 50, 1);
    Time::SetTimeScale(0.0f);
    before = engine->FixedStepCount();
    Frames(60);
    EXPECT_EQ(engine->FixedStepCount(), before);
}

TEST_F(RoutineTest, LongFrameIsCappedAtMaximumDelta)
{
    engine->RunFrame(5.0);
    // The 5 seconds are cut to the maximum even in the unscaled delta, not only in game time.
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), Time::MaximumDeltaTime());
}

TEST_F(RoutineTest, NamedConditionWithValueCapturesSurvivesTheWait)
{
    auto shared = std::make_shared<int>(0);
    int seen = -1;
    // The pointer comes in as a parameter, so the coroutine's frame holds its own reference
    // instead of relying on a capture.
    auto routine = [&seen](std::shared_ptr<int> value) -> Routine
    {
        auto ready = [value] { return *value == 3; };
        co_await WaitUntil(ready);
        // Counted after the wait has ended, so a copy still held by the wait would show up as a
        // fourth reference.
        seen = static_cast<int>(value.use_count());
    };
    host->StartRoutine(routine(shared));
    *shared = 3;
    Frames(2);
    EXPECT_EQ(seen, 3) << "the test, the routine and its named condition each hold one reference";
}

TEST_F(RoutineTest, AChildThatStopsItsOwnerEndsAtItsNextWait)
{
    enum class How
    {
        Deactivate,
        StopAll,
        StopParent
    };
    for (How how : {How::Deactivate, How::StopAll, How::StopParent})
    {
        // The Deactivate case leaves the host inactive, so it is switched on again before each
        // case starts a routine.
        host->GetGameObject().SetActive(true);
        bool after = false;
        RoutineHandle parentHandle;
        auto child = [&]() -> Routine
        {
            co_await NextFrame();
            // The child itself is running when it stops its parent. In all three cases it may go
            // on to its next wait but must not pass it.
            if (how == How::Deactivate) host->GetGameObject().SetActive(false);
            if (how == How::StopAll) host->StopAllRoutines();
            if (how == How::StopParent) host->StopRoutine(parentHandle);
            co_await NextFrame();
            after = true;
        };
        auto parent = [&]() -> Routine { co_await child(); };
        parentHandle = host->StartRoutine(parent());
        // One frame brings the child to the stop, and the others would carry it past its second
        // wait if it were still scheduled.
        Frames(3);
        EXPECT_FALSE(after) << "case " << static_cast<int>(how);
        // A count of 0 shows that the child was removed along with the parent that awaited it.
        EXPECT_EQ(engine->Routines().Count(), 0u) << "case " << static_cast<int>(how);
    }
}
