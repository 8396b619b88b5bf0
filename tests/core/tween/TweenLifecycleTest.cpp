#include "TweenFixture.h"

#include "core/tween/Tween.h"
#include "core/tween/TweensHolder.h"

#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

using namespace Orchardine;
using Orchardine::Testing::TweenFixture;
using ::testing::ElementsAreArray;

namespace
{
// A float driver from 0 to 10 that records what it does: every value it applies and how often its
// completion and termination callbacks ran.
struct Probe
{
    std::vector<float> values;
    int completed = 0;
    int terminated = 0;
    int progressCalls = 0;
    TweenCase::Ptr tween;

    explicit Probe(float duration, float delay = 0)
    {
        tween = Tween::DoFloat(
            0, 10, duration, [this](float v) { values.push_back(v); }, delay);
        tween->OnComplete([this] { ++completed; })->OnTerminated([this] { ++terminated; });
    }
};

class TweenLifecycleTest : public TweenFixture
{
protected:
    TweensHolder& FrameHolder() { return Tween::Manager()->Holder(UpdateMethod::Frame); }
};
} // namespace

TEST_F(TweenLifecycleTest, AZeroDurationTweenEndsInItsFirstUpdate)
{
    for (float duration : {0.0f, -1.0f})
    {
        Probe probe(duration);
        Step(1.0 / 60.0);
        EXPECT_EQ(probe.tween->State(), 1.0f) << "duration " << duration;
        EXPECT_EQ(probe.values.back(), 10.0f) << "duration " << duration;
        EXPECT_EQ(probe.completed, 1) << "duration " << duration;
        EXPECT_FALSE(probe.tween->IsActive()) << "duration " << duration;
    }
}

// A tween killed from inside its own update: by one of its progress callbacks or by its value
// callback. From the kill on it applies nothing (no value, no end value), runs no completion and
// terminates once.
struct SelfKillCase
{
    const char* name;
    float killAt; // the progress at which the tween kills itself
    bool fromProgressCallback;
    std::vector<float> values; // what the driver applied, in order
};

class KillInsideItsOwnUpdate : public TweenLifecycleTest, public ::testing::WithParamInterface<SelfKillCase>
{
};

TEST_P(KillInsideItsOwnUpdate, AppliesNothingMoreAndDoesNotComplete)
{
    const SelfKillCase& c = GetParam();
    std::vector<float> values;
    int completed = 0, terminated = 0;
    TweenCase::Ptr tween;
    tween = Tween::DoFloat(0, 10, 1,
                           [&](float v)
                           {
                               values.push_back(v);
                               if (!c.fromProgressCallback && tween->State() >= c.killAt) tween->Kill();
                           });
    tween->OnComplete([&] { ++completed; })->OnTerminated([&] { ++terminated; });
    if (c.fromProgressCallback) tween->OnTimeReached(c.killAt, [&] { tween->Kill(); });

    for (int i = 0; i < 4; ++i)
        Step(0.5);

    EXPECT_THAT(values, ElementsAreArray(c.values));
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(terminated, 1);
    EXPECT_EQ(tween->ActiveID(), -1);
}

INSTANTIATE_TEST_SUITE_P(Table, KillInsideItsOwnUpdate,
                         ::testing::Values(SelfKillCase{"ProgressCallbackHalfway", 0.5f, true, {}},
                                           SelfKillCase{"ProgressCallbackAtTheEnd", 1.0f, true, {5.0f}},
                                           SelfKillCase{"ValueCallbackHalfway", 0.5f, false, {5.0f}},
                                           SelfKillCase{"ValueCallbackAtTheEnd", 1.0f, false, {5.0f, 10.0f}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenLifecycleTest, KillDropsTheCompletionEvenWhenTheTweenIsRevived)
{
    Probe probe(0.5f);
    probe.tween->Kill();
    probe.tween->Restart(); // revived before its holder removed it
    Step(0.5);
    EXPECT_EQ(probe.values.back(), 10.0f) << "it ran to its end";
    EXPECT_EQ(probe.completed, 0);
    EXPECT_EQ(probe.terminated, 1);
}

// Complete on a tween that was killed, removed or emptied out with its holder, does nothing.
struct KilledCase
{
    const char* name;
    std::function<void(TweenCase&)> kill;
    bool removedByAnUpdate;
};

class CompleteOnAKilledTween : public TweenLifecycleTest, public ::testing::WithParamInterface<KilledCase>
{
};

TEST_P(CompleteOnAKilledTween, DoesNothing)
{
    Probe probe(1);
    Step(0.25);
    GetParam().kill(*probe.tween);
    if (GetParam().removedByAnUpdate) Step(0.25);
    int terminated = probe.terminated;

    probe.tween->Complete();

    EXPECT_EQ(probe.values.back(), 2.5f) << "no jump to the end value";
    EXPECT_EQ(probe.completed, 0);
    EXPECT_EQ(probe.terminated, terminated);
    EXPECT_FALSE(probe.tween->IsCompleted());
}

INSTANTIATE_TEST_SUITE_P(
    Table, CompleteOnAKilledTween,
    ::testing::Values(KilledCase{"KillAwaitingRemoval", [](TweenCase& t) { t.Kill(); }, false},
                      KilledCase{"KillRemoved", [](TweenCase& t) { t.Kill(); }, true},
                      KilledCase{"KillAll", [](TweenCase&) { Tween::KillAll(); }, false},
                      KilledCase{"RemoveAll", [](TweenCase&) { Tween::RemoveAll(); }, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenLifecycleTest, RestartWaitsTheWholeDelayAgain)
{
    Probe probe(0.5f, 0.5f);
    Step(0.5); // the delay
    Step(0.25);
    ASSERT_EQ(probe.values.back(), 5.0f);

    probe.tween->Restart();
    EXPECT_EQ(probe.tween->CurrentDelay(), 0.0f);
    Step(0.25);
    Step(0.25);
    EXPECT_EQ(probe.values.size(), 1u) << "still waiting";
    Step(0.25);
    EXPECT_EQ(probe.values.back(), 5.0f);
}

// Five tweens, some killed; once an update has removed them and another has closed the gaps, the
// survivors fill the first slots densely, in start order, and a tween started then comes next.
struct CompactionCase
{
    const char* name;
    std::vector<int> killed;
    std::vector<int> survivors;
};

class HolderCompaction : public TweenLifecycleTest, public ::testing::WithParamInterface<CompactionCase>
{
};

TEST_P(HolderCompaction, ClosesTheGapsInStartOrder)
{
    std::vector<int> order;
    std::vector<TweenCase::Ptr> tweens;
    auto start = [&](int id)
    { tweens.push_back(Tween::DoFloat(0, 1, 10, [&order, id](float) { order.push_back(id); })); };
    for (int id = 0; id < 5; ++id)
        start(id);
    for (int k : GetParam().killed)
        tweens[static_cast<size_t>(k)]->Kill();
    Step(0.25); // removes the killed
    Step(0.25); // closes the gaps before its pass
    const TweensHolder& holder = FrameHolder();
    EXPECT_EQ(holder.Tweens().size(), GetParam().survivors.size()) << "the used slots end at the last tween";
    start(5);
    std::vector<int> expected = GetParam().survivors;
    expected.push_back(5);

    ASSERT_EQ(holder.Count(), static_cast<int>(expected.size()));
    ASSERT_EQ(holder.Tweens().size(), expected.size()) << "the used slots end at the last tween";
    for (size_t slot = 0; slot < expected.size(); ++slot)
    {
        const TweenCase::Ptr& tween = tweens[static_cast<size_t>(expected[slot])];
        EXPECT_EQ(holder.Tweens()[slot], tween) << "slot " << slot;
        EXPECT_EQ(tween->ActiveID(), static_cast<int>(slot));
    }
    for (int k : GetParam().killed)
        EXPECT_EQ(tweens[static_cast<size_t>(k)]->ActiveID(), -1);

    order.clear();
    Step(0.25);
    EXPECT_THAT(order, ElementsAreArray(expected));
}

INSTANTIATE_TEST_SUITE_P(Table, HolderCompaction,
                         ::testing::Values(CompactionCase{"None", {}, {0, 1, 2, 3, 4}},
                                           CompactionCase{"First", {0}, {1, 2, 3, 4}},
                                           CompactionCase{"Middle", {2}, {0, 1, 3, 4}},
                                           CompactionCase{"Last", {4}, {0, 1, 2, 3}},
                                           CompactionCase{"LastThenFirst", {4, 0}, {1, 2, 3}},
                                           CompactionCase{"Alternate", {1, 3}, {0, 2, 4}},
                                           CompactionCase{"AllButLast", {0, 1, 2, 3}, {4}},
                                           CompactionCase{"All", {0, 1, 2, 3, 4}, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

// KillAll drops every callback for good: neither a later Kill nor a restart brings one back.
class KillAllForgetsCallbacks : public TweenLifecycleTest, public ::testing::WithParamInterface<bool>
{
};

TEST_P(KillAllForgetsCallbacks, SoALaterKillOrRestartRunsNone)
{
    const bool insideAPass = GetParam();
    Probe probe(0.5f);
    probe.tween->OnTimeReached(0.25f, [&] { ++probe.progressCalls; });
    if (insideAPass)
        Tween::DelayedCall(0.1f, [] { Tween::KillAll(); }); // runs after the probe's step
    else
        Tween::KillAll();
    Step(0.1);
    ASSERT_EQ(probe.tween->ActiveID(), -1);

    probe.tween->Kill();
    probe.tween->Restart();
    Step(0.5);
    EXPECT_EQ(probe.values.back(), 10.0f) << "the restarted tween ran";
    EXPECT_EQ(probe.completed, 0);
    EXPECT_EQ(probe.terminated, 0);
    EXPECT_EQ(probe.progressCalls, 0);
}

INSTANTIATE_TEST_SUITE_P(Table, KillAllForgetsCallbacks, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "InsideAPass" : "OutsideAPass"; });
