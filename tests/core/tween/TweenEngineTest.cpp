/*
 * Exercises the tween engine through the static functions of Tween: starting, stepping, killing,
 * completing and restarting tweens, the three holders that update them, collections, routines and
 * the runner's lifetime. Tests start tweens whose callbacks write to local variables, advance the
 * clock with Step, and compare those variables with the tweens' own state. A tween joins the
 * holder of its update method, is updated there in start order, and leaves it at the end of an
 * update once finished or killed. The last test uses a bare engine to show what the same calls do
 * when there is no runner.
 */
#include "TweenFixture.h"

#include "core/tween/TransformTweenCases.h"
#include "core/tween/Tween.h"
#include "core/tween/TweenCaseCollection.h"
#include "core/tween/TweenExtensions.h"
#include "core/tween/TweensHolder.h"
#include "platform/core/Time.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using namespace Orchardine;
using Orchardine::Testing::TweenFixture;
using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::Le;

namespace
{
class TweenEngineTest : public TweenFixture
{
protected:
    // Goes through Tween::Manager(), which is null once the runner is destroyed, so it must not be
    // called after that.
    TweensHolder& Holder(UpdateMethod method) { return Tween::Manager()->Holder(method); }
};

// Counts the callbacks of one tween.
struct Calls
{
    int completed = 0;
    int terminated = 0;
    TweenCase::Ptr Watch(const TweenCase::Ptr& tween)
    {
        // The callbacks capture `this`, so a Calls object has to stay in place for as long as the
        // tween may still run. The returned pointer is the tween, which lets Watch wrap the call
        // that starts it.
        return tween->OnComplete([this] { ++completed; })->OnTerminated([this] { ++terminated; });
    }
};
} // namespace

TEST_F(TweenEngineTest, ALongStepIsCappedAtTheEndAndCompletesInThatUpdate)
{
    std::vector<float> values, laterValues;
    Calls calls;
    auto tween = calls.Watch(Tween::DoFloat(0, 10, 0.5f, [&](float v) { values.push_back(v); }));
    // 0.7 s into a tween of 0.5 s would be a state of 1.4. The state is capped at 1, and
    // completion and termination are both reported within this one update.
    Step(0.7);

    EXPECT_EQ(tween->State(), 1.0f);
    EXPECT_TRUE(tween->IsCompleted());
    EXPECT_EQ(calls.completed, 1);
    EXPECT_EQ(calls.terminated, 1);
    ASSERT_FALSE(values.empty());
    EXPECT_EQ(values.back(), 10.0f);

    // Halfway, a second long step would carry the state to 1.4; it stops at 1, so a curve that
    // grows past 1 never reports a value past the end.
    auto later = Tween::DoFloat(0, 10, 0.5f, [&](float v) { laterValues.push_back(v); })
                     ->SetEasing(Ease::Type::QuadIn);
    // Leaves the tween unfinished, with a state of 0.4, so that the next step is the one that
    // crosses the end.
    Step(0.2);
    Step(0.7);
    EXPECT_EQ(later->State(), 1.0f);
    EXPECT_EQ(laterValues.back(), 10.0f);
    EXPECT_THAT(laterValues, Each(Le(10.0f)));
}

TEST_F(TweenEngineTest, ZeroTimeScaleFreezesScaledTweensWithTheirDelaysButNotUnscaledOnes)
{
    // -1 lies outside the tweened range, so it tells a setter that was never called from one that
    // was called with 0.
    float scaled = -1, unscaled = -1;
    int scaledSteps = 0, frameWaits = 0;
    auto scaledTween = Tween::DoFloat(
        0, 1, 0.5f, [&](float v) { scaled = v; }, 0.25f);
    auto unscaledTween = Tween::DoFloat(
        0, 1, 0.5f, [&](float v) { unscaled = v; }, 0.25f, true);
    Tween::DoFloat(0, 1, 0.5f, [&](float) { ++scaledSteps; });
    Tween::NextFrame([&] { ++frameWaits; });

    Platform::Time::SetTimeScale(0.0f);
    // Sixty frames make one second of unscaled time, more than the 0.25 s delay and 0.5 s duration
    // together, so the unscaled tween is finished afterwards.
    for (int i = 0; i < 60; ++i)
        Step(1.0 / 60.0);

    EXPECT_EQ(scaledTween->CurrentDelay(), 0.0f);
    EXPECT_EQ(scaledTween->State(), 0.0f);
    EXPECT_EQ(scaled, -1.0f);
    EXPECT_EQ(scaledSteps, 0) << "skipped, not stepped by 0";
    EXPECT_EQ(frameWaits, 0);
    EXPECT_EQ(unscaled, 1.0f);
    EXPECT_FALSE(unscaledTween->IsActive());

    Platform::Time::SetTimeScale(1.0f);
    // This step is used up by the delay, which stood still while the scale was 0. The next one
    // covers half of the 0.5 s duration, which gives the value 0.5.
    Step(0.25);
    EXPECT_EQ(scaledTween->CurrentDelay(), 0.25f);
    EXPECT_EQ(frameWaits, 1);
    Step(0.25);
    EXPECT_EQ(scaled, 0.5f);
}

TEST_F(TweenEngineTest, DelayedCallWithoutPositiveDelayRunsAtOnceAndReturnsNothing)
{
    for (float delay : {0.0f, -1.0f})
    {
        int runs = 0;
        // The result is null because the callback has already run, so a caller that chains onto
        // DelayedCall must be sure that the delay is above 0.
        TweenCase::Ptr tween = Tween::DelayedCall(delay, [&] { ++runs; });
        EXPECT_EQ(runs, 1) << "delay " << delay;
        EXPECT_EQ(tween, nullptr);
    }
    EXPECT_EQ(Holder(UpdateMethod::Frame).Count(), 0);
}

TEST_F(TweenEngineTest, DelayedCallRunsWhenItsDelayHasPassed)
{
    int runs = 0;
    Tween::DelayedCall(0.5f, [&] { ++runs; });
    Step(0.25);
    EXPECT_EQ(runs, 0);
    Step(0.25);
    EXPECT_EQ(runs, 1);
    // A further step shows that the call is not repeated.
    Step(0.25);
    EXPECT_EQ(runs, 1);
}

TEST_F(TweenEngineTest, AKillInsideAnotherTweensCallbackSkipsTheKilledTweenForTheRestOfThePass)
{
    float earlierValue = -1, laterValue = -1, lastValue = -1;
    Calls laterCalls, earlierCalls;
    TweenCase::Ptr earlier = earlierCalls.Watch(Tween::DoFloat(0, 1, 1, [&](float v) { earlierValue = v; }));
    // Declared before the delayed call, whose callback captures it by reference, but assigned
    // after it. That places this tween behind the delayed call in start order, so the kill comes
    // before its turn in the pass.
    TweenCase::Ptr later;
    Tween::DelayedCall(0.25f,
                       [&]
                       {
                           later->Kill();
                           earlier->Kill();
                       });
    later = laterCalls.Watch(Tween::DoFloat(0, 1, 1, [&](float v) { laterValue = v; }));
    Tween::DoFloat(0, 1, 1, [&](float v) { lastValue = v; });

    Step(0.25);

    EXPECT_EQ(earlierValue, 0.25f) << "updated before the kill";
    EXPECT_EQ(laterValue, -1.0f) << "skipped after the kill";
    EXPECT_EQ(lastValue, 0.25f) << "the pass goes on";
    // Kill reports the termination at once and drops the completion, while the removal from the
    // holder waits for the end of the update.
    EXPECT_EQ(laterCalls.completed, 0);
    EXPECT_EQ(laterCalls.terminated, 1);
    EXPECT_EQ(earlierCalls.terminated, 1);
    // Four tweens were started. The two killed ones and the finished delayed call are gone, which
    // leaves the last one.
    EXPECT_EQ(Holder(UpdateMethod::Frame).Count(), 1) << "both removed at the end of the update";

    Step(0.25);
    EXPECT_EQ(laterValue, -1.0f);
    EXPECT_EQ(lastValue, 0.5f);
}

TEST_F(TweenEngineTest, AFullHolderDoublesAndWarnsOnceWithoutLosingTweens)
{
    int completed = 0;
    // The frame holder starts with room for 300 tweens, so the 301st makes it double to 600. That
    // happens once, hence a single warning and no other log entry.
    for (int i = 0; i < 301; ++i)
        Tween::DelayedCall(0.5f, [&] { ++completed; });

    const std::string warning =
        "[Tween]: The amount of the tweens (Frame) was adjusted. Current size - 600. Change "
        "the default amount to prevent performance leak!";
    EXPECT_EQ(Holder(UpdateMethod::Frame).Capacity(), 600);
    EXPECT_EQ(log.Count(Platform::LogLevel::Warning, warning), 1);
    EXPECT_EQ(log.Entries().size(), 1u);

    Step(0.5);
    EXPECT_EQ(completed, 301);
}

TEST_F(TweenEngineTest, KillAllRunsNoCallbackAndEndsCollectionMode)
{
    int callbacks = 0;
    auto count = [&] { ++callbacks; };
    auto collection = Tween::BeginTweenCaseCollection();
    collection->OnComplete(count);
    // Gives each of the three holders a tween with a completion, a termination and a time-reached
    // callback, all feeding the same counter as the collection's completion.
    for (UpdateMethod method : {UpdateMethod::Frame, UpdateMethod::FixedStep, UpdateMethod::LateFrame})
        Tween::DelayedCall(0.5f, count, false, method)->OnTerminated(count)->OnTimeReached(0.1f, count);

    Tween::KillAll();

    for (const TweensHolder& holder : Tween::Tweens())
        EXPECT_EQ(holder.Count(), 0);
    // Started after KillAll, so it must not join the collection, whose size stays at 3.
    auto afterwards = Tween::DelayedCall(0.5f, count);
    EXPECT_EQ(collection->TweenCases().size(), 3u) << "collection mode ended";
    // Stops short of the 0.5 s at which `afterwards` would raise the counter itself, yet goes past
    // the 0.1 mark of the killed tweens.
    Step(0.25);
    EXPECT_EQ(callbacks, 0);
    EXPECT_TRUE(afterwards->IsActive());
}

TEST_F(TweenEngineTest, KillAllFromACallbackInsideAPassRunsNoOtherCallback)
{
    int callbacks = 0;
    float value = -1;
    Tween::DelayedCall(0.25f, [] { Tween::KillAll(); });
    // Starts after the delayed call and lasts exactly one step, so it would have been updated and
    // completed in this very pass had KillAll not come first.
    auto later = Tween::DoFloat(0, 1, 0.25f, [&](float v) { value = v; })
                     ->OnComplete([&] { ++callbacks; })
                     ->OnTerminated([&] { ++callbacks; });

    Step(0.25);

    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(value, -1.0f);
    EXPECT_FALSE(later->IsActive());
    EXPECT_EQ(Holder(UpdateMethod::Frame).Count(), 0);
    // An ActiveID of -1 means that the tween is in no holder.
    EXPECT_EQ(later->ActiveID(), -1);
}

TEST_F(TweenEngineTest, AProgressCallbackFiresOnceWhenAStepJumpsPastIt)
{
    int fired = 0;
    float stateWhenFired = 0;
    TweenCase::Ptr tween = Tween::DoFloat(0, 1, 1, [](float) {});
    tween->OnTimeReached(0.5f,
                         [&]
                         {
                             ++fired;
                             stateWhenFired = tween->State();
                         });

    Step(0.4);
    EXPECT_EQ(fired, 0);
    // Goes from 0.4 straight to 1, past the mark at 0.5. The callback runs after the state has
    // been updated, so it sees 1 and not 0.5.
    Step(0.6);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(stateWhenFired, 1.0f);
    // Restarting does not arm the callback again: the state passes 0.5 a second time without a
    // call.
    tween->Restart();
    Step(0.75);
    EXPECT_EQ(fired, 1) << "one-shot";
}

TEST_F(TweenEngineTest, ADestroyedTargetKillsTheTweenWithoutCompleting)
{
    auto* target = Platform::GameObject::Create("target");
    Calls calls;
    auto tween = calls.Watch(TransformTweenCases::DOMoveX(target->GetTransform(), 5, 1));
    Platform::GameObject::Destroy(target);
    Step(0.25); // destroyed at the end of this frame
    // The first step still ran with the target present; in this one it is gone. Only 0.5 s of the
    // 1 s duration has passed, so the tween cannot have ended by itself.
    Step(0.25);

    EXPECT_EQ(calls.completed, 0);
    EXPECT_EQ(calls.terminated, 1);
    EXPECT_FALSE(tween->IsActive());
    EXPECT_EQ(tween->ParentObject(), nullptr);
}

TEST_F(TweenEngineTest, TweensRunInStartOrderAcrossRemovals)
{
    std::vector<int> order;
    std::vector<TweenCase::Ptr> tweens;
    for (int id = 0; id < 4; ++id)
        tweens.push_back(Tween::DoFloat(0, 1, 10, [&order, id](float) { order.push_back(id); }));
    // Leaves a gap in the middle of the holder. Closing it must keep the order of the remaining
    // tweens, so a new tween is updated last and does not take the free place.
    tweens[1]->Kill();
    Step(0.25);
    EXPECT_THAT(order, ElementsAre(0, 2, 3));

    order.clear();
    tweens.push_back(Tween::DoFloat(0, 1, 10, [&order](float) { order.push_back(4); }));
    Step(0.25);
    EXPECT_THAT(order, ElementsAre(0, 2, 3, 4));
    // ActiveID is the tween's position in its holder and follows the removals: with tween 1 gone,
    // tween 3 moves to position 2 and the new one gets 3.
    EXPECT_EQ(tweens[3]->ActiveID(), 2);
    EXPECT_EQ(tweens[4]->ActiveID(), 3);
    EXPECT_EQ(tweens[1]->ActiveID(), -1);
}

TEST_F(TweenEngineTest, KillIsOnceAndDropsTheCompletion)
{
    Calls calls;
    auto tween = calls.Watch(Tween::DoFloat(0, 1, 0.25f, [](float) {}));
    tween->Kill();
    tween->Kill();
    // The tween stays marked as being killed until an update removes it, which also resets its
    // ActiveID.
    EXPECT_TRUE(tween->IsKilling());
    EXPECT_EQ(calls.terminated, 1);
    Step(0.5);
    EXPECT_EQ(calls.completed, 0);
    EXPECT_FALSE(tween->IsKilling());
    EXPECT_EQ(tween->ActiveID(), -1);
}

TEST_F(TweenEngineTest, CompleteJumpsToTheEndOnce)
{
    float value = -1;
    Calls calls;
    auto tween = calls.Watch(Tween::DoFloat(0, 8, 1, [&](float v) { value = v; })->Pause());
    // Works without a Step and on a paused tween: the end value is set, the pause is cleared and
    // both callbacks run inside the call. The second call changes nothing.
    tween->Complete();
    tween->Complete();
    EXPECT_EQ(value, 8.0f);
    EXPECT_EQ(tween->State(), 1.0f);
    EXPECT_FALSE(tween->IsPaused());
    EXPECT_EQ(calls.completed, 1);
    EXPECT_EQ(calls.terminated, 1);
}

TEST_F(TweenEngineTest, RestartRunsAFinishedTweenAgainAndRevivesOneKilledThisFrame)
{
    std::vector<float> values;
    auto tween = Tween::DoFloat(0, 1, 0.5f, [&](float v) { values.push_back(v); });
    Step(0.5);
    // The finished tween has left its holder, so the Restart below has to add it again.
    ASSERT_EQ(tween->ActiveID(), -1);

    tween->Restart();
    EXPECT_TRUE(tween->IsActive());
    Step(0.25);
    EXPECT_EQ(values.back(), 0.5f);

    tween->Kill();
    // Comes before any update could remove the killed tween, so it is still in its holder. Its
    // state was 0.5; going on from there would end at 1 after the next step, while starting over
    // gives 0.5.
    tween->Restart();
    Step(0.25);
    EXPECT_EQ(values.back(), 0.5f) << "started over from 0";
    EXPECT_TRUE(tween->IsActive());
}

TEST_F(TweenEngineTest, NextFrameWaitsOneUpdatePlusTheOffset)
{
    for (int offset : {0, 2})
    {
        int runs = 0;
        // An offset of 0 runs on the next update. An offset of 2 lets two updates pass and runs on
        // the third.
        Tween::NextFrame([&] { ++runs; }, offset);
        for (int frame = 0; frame < offset; ++frame)
            Step(1.0 / 60.0);
        EXPECT_EQ(runs, 0) << "offset " << offset;
        Step(1.0 / 60.0);
        EXPECT_EQ(runs, 1) << "offset " << offset;
    }
}

TEST_F(TweenEngineTest, ANextFrameStartedDuringAPassWaitsForTheNextUpdate)
{
    long ranAt = -1;
    Tween::DelayedCall(0.25f, [&] { Tween::NextFrame([&] { ranAt = Platform::Time::FrameCount(); }); });
    // The callback starts a tween while the holder is being updated. That tween is not visited in
    // the same pass, so `ranAt` keeps its mark of -1 until the following frame.
    Step(0.25);
    long started = Platform::Time::FrameCount();
    EXPECT_EQ(ranAt, -1);
    Step(1.0 / 60.0);
    EXPECT_EQ(ranAt, started + 1);
}

TEST_F(TweenEngineTest, WaitForConditionCallsBackEveryUpdateUntilCompleted)
{
    int calls = 0, completed = 0;
    Tween::DoWaitForCondition(
        [&](TweenCase& tween)
        {
            // The callback receives its own tween and ends the wait by completing it. Two of the
            // five frames come after that and must not call it again.
            if (++calls == 3) tween.Complete();
        })
        ->OnComplete([&] { ++completed; });
    for (int i = 0; i < 5; ++i)
        Step(1.0 / 60.0);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenEngineTest, ACollectionCompletesWhenItsLastMemberEnds)
{
    int completed = 0;
    // Tweens started between Begin and End join the collection, so `outsider`, started after End,
    // does not count towards its completion.
    auto collection = Tween::BeginTweenCaseCollection();
    auto shortOne = Tween::DelayedCall(0.25f, [] {});
    auto longOne = Tween::DelayedCall(1.0f, [] {})->OnTerminated([] {});
    Tween::EndTweenCaseCollection();
    auto outsider = Tween::DelayedCall(2.0f, [] {});
    collection->OnComplete([&] { ++completed; });

    EXPECT_EQ(collection->TweenCases().size(), 2u);
    Step(0.25);
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(collection->IsComplete());
    // The collection completes inside this Kill, without waiting for an update.
    longOne->Kill();
    EXPECT_EQ(completed, 1)
        << "a kill ends a member too, and the member's own callback does not replace the check";
    EXPECT_TRUE(collection->IsComplete());
    EXPECT_TRUE(outsider->IsActive());
}

TEST_F(TweenEngineTest, AddingToANullCollectionCreatesIt)
{
    std::shared_ptr<TweenCaseCollection> collection;
    // Adding to a null pointer returns a new collection, so the result has to be assigned back;
    // the second addition then joins the same one.
    collection = collection + Tween::DelayedCall(0.25f, [] {});
    collection = collection + Tween::DelayedCall(0.5f, [] {});
    int completed = 0;
    collection->OnComplete([&] { ++completed; });
    collection->Complete();
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(collection->TweenCases().size(), 2u);
}

TEST_F(TweenEngineTest, PauseResumeAndRemoveActOnOneHolder)
{
    float frame = 0, late = 0;
    int terminated = 0;
    Tween::DoFloat(0, 1, 1, [&](float v) { frame = v; });
    Tween::DoFloat(
        0, 1, 1, [&](float v) { late = v; }, 0, false, UpdateMethod::LateFrame)
        ->OnTerminated([&] { ++terminated; });

    // Affects the frame holder alone: the late tween advances to 0.25 in the same step.
    Tween::Pause(UpdateMethod::Frame);
    Step(0.25);
    EXPECT_EQ(frame, 0.0f);
    EXPECT_EQ(late, 0.25f);

    Tween::Resume(UpdateMethod::Frame);
    // Unlike KillAll, Remove does run the termination callbacks of the tweens it drops.
    Tween::Remove(UpdateMethod::LateFrame);
    EXPECT_EQ(terminated, 1);
    Step(0.25);
    EXPECT_EQ(frame, 0.25f);
    EXPECT_EQ(late, 0.25f);
}

TEST_F(TweenEngineTest, ThePhysicsHolderAdvancesByTheFixedStep)
{
    float value = 0;
    Tween::DoFloat(
        0, 1, 0.1f, [&](float v) { value = v; }, 0, false, UpdateMethod::FixedStep);
    long before = engine->FixedStepCount();
    Step(0.05);
    // The number of fixed steps is measured and not assumed, so the expected value follows from
    // the engine's own fixed step length. A frame of 0.05 s is half of the 0.1 s duration, which
    // keeps the value below its cap.
    long steps = engine->FixedStepCount() - before;
    ASSERT_GT(steps, 0);
    EXPECT_NEAR(value, steps * Platform::Time::FixedDeltaTime() / 0.1f, 1e-5f);
}

TEST_F(TweenEngineTest, AHolderAuthoredWithoutRoomStoresItsFirstTweensWithoutGrowing)
{
    // The test means something only while the late holder's default count is 0. The first tween
    // then gives it the minimum capacity without the warning that a full holder logs.
    ASSERT_EQ(module.tweensLateUpdateCount, 0);
    float value = 0;
    Tween::DoFloat(
        0, 1, 0.5f, [&](float v) { value = v; }, 0, false, UpdateMethod::LateFrame);
    EXPECT_EQ(Holder(UpdateMethod::LateFrame).Capacity(), TweensHolder::MINIMUM_CAPACITY);
    EXPECT_TRUE(log.Entries().empty());
    Step(0.25);
    EXPECT_EQ(value, 0.5f);
}

TEST_F(TweenEngineTest, TheRunnerSurvivesASceneLoad)
{
    engine->Scenes().Register(1, "Game", [](Platform::Scene&) {});
    float value = 0;
    Tween::DoFloat(0, 1, 1, [&](float v) { value = v; });
    engine->Scenes().LoadScene(1);
    // The tween started before the load goes on with the same runner: 0.25 s of its one second
    // gives 0.25.
    Step(0.25);
    EXPECT_EQ(Tween::Instance(), runner);
    EXPECT_EQ(value, 0.25f);
}

TEST_F(TweenEngineTest, DestroyingTheRunnerDropsEveryTweenWithoutCallbacks)
{
    int callbacks = 0;
    auto tween = Tween::DelayedCall(0.25f, [&] { ++callbacks; })->OnTerminated([&] { ++callbacks; });
    Platform::GameObject::Destroy(host);
    // Shorter than the delay of 0.25 s, so the call is not yet due when the runner goes. The
    // second step would have made it due.
    Step(0.1); // destroyed at the end of this frame
    Step(0.25);

    EXPECT_EQ(Tween::Instance(), nullptr);
    EXPECT_EQ(Tween::Manager(), nullptr);
    EXPECT_TRUE(Tween::Tweens().empty());
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(tween->ActiveID(), -1);
    EXPECT_EQ(Tween::DoFloat(0, 1, 1, [](float) {}), nullptr);
}

TEST_F(TweenEngineTest, InvokeRoutineRunsOnTheRunnerUntilStopped)
{
    int ticks = 0;
    // The lambda is kept in a variable because a coroutine reaches its captures through the lambda
    // object, which must outlive the running routine.
    auto routine = [&]() -> Platform::Routine
    {
        for (;;)
        {
            ++ticks;
            co_await Platform::NextFrame();
        }
    };
    Platform::RoutineHandle handle = Tween::InvokeRoutine(routine());
    EXPECT_TRUE(handle.IsValid());
    Step(1.0 / 60.0);
    Step(1.0 / 60.0);
    // The body runs once up to its first wait before any Step, and once more in each of the two
    // frames, so 1 + 2 = 3.
    EXPECT_EQ(ticks, 3);
    Tween::StopCustomRoutine(handle);
    Step(1.0 / 60.0);
    EXPECT_EQ(ticks, 3);
}

TEST_F(TweenEngineTest, TheExtensionsActOnlyOnWhatIsRunning)
{
    int completed = 0;
    TweenCase::Ptr none;
    EXPECT_FALSE(TweenExtensions::KillActive(none));
    EXPECT_FALSE(TweenExtensions::ExistsAndActive(none));

    // The null entry shows that the list overload skips empty pointers. These functions return
    // true only if something was still running, so repeating a call gives false.
    std::vector<TweenCase::Ptr> tweens{Tween::DelayedCall(1, [] {}),
                                       Tween::DelayedCall(1, [&] { ++completed; }), nullptr};
    EXPECT_TRUE(TweenExtensions::CompleteActive(tweens[1]));
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(TweenExtensions::CompleteActive(tweens[1]));
    // Returns true because of the first tween alone; the second was already completed above.
    EXPECT_TRUE(TweenExtensions::KillActive(tweens));
    EXPECT_FALSE(TweenExtensions::KillActive(tweens));

    auto collection = Tween::BeginTweenCaseCollection();
    Tween::DelayedCall(1, [] {});
    Tween::EndTweenCaseCollection();
    EXPECT_TRUE(TweenExtensions::KillActive(collection));
    EXPECT_FALSE(TweenExtensions::KillActive(collection));
    EXPECT_FALSE(TweenExtensions::KillActive(std::shared_ptr<TweenCaseCollection>()));
}

TEST(TweenWithoutRunner, StartsNothing)
{
    // No TweenFixture here: it would create a runner. The assertion below also requires that no
    // earlier test has left one behind.
    Platform::Engine engine;
    ASSERT_EQ(Tween::Instance(), nullptr);
    auto* object = Platform::GameObject::Create("object");

    EXPECT_EQ(Tween::DoFloat(0, 1, 1, [](float) {}), nullptr);
    EXPECT_EQ(Tween::NextFrame([] {}), nullptr);
    EXPECT_FALSE(Tween::InvokeRoutine([]() -> Platform::Routine { co_return; }()).IsValid());
    // Unlike DoFloat and NextFrame, this returns a tween even without a runner. It is in no
    // holder, so the object stays at 0 through all the frames.
    auto tween = TransformTweenCases::DOMoveX(object->GetTransform(), 1, 0.1f);
    EXPECT_EQ(tween->ActiveID(), -1);
    EXPECT_FALSE(tween->IsActive());
    engine.RunFrames(30);
    EXPECT_EQ(object->GetTransform().Position().x, 0.0f);
}
