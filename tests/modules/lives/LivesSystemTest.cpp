/*
 * Checks how lives are spent, restored over time, locked for a level and suspended by infinite
 * mode, both while the system runs and across restarts. Tests either drive a running system with
 * clock moves and ticks, or write a save record first and then start a system on it. The record is
 * shared with the save store, and a system writes its state there when it ends, so a test must end
 * the old system before it prepares a record. The last tests cover the countdown text and the
 * rewards that grant through the system.
 */
#include "modules/lives/LivesInfiniteModeReward.h"
#include "modules/lives/LivesInfiniteModeRewardView.h"
#include "modules/lives/LivesMaxLivesReward.h"
#include "modules/lives/LivesMaxLivesRewardView.h"
#include "modules/lives/LivesReward.h"
#include "modules/lives/LivesRewardView.h"
#include "modules/lives/LivesSave.h"
#include "modules/lives/LivesSystem.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "support/StoreFixture.h"

#include <gtest/gtest.h>

#include <optional>

using namespace Orchardine;
using Orchardine::Testing::StoreFixture;

namespace
{
// Seconds needed to restore one life. It must match the span in a default LivesData, because the
// tests never set that value themselves.
constexpr double SPAN = 1200.0;

// The lives system on the game's start-up object; "a restart" ends it (its state goes into the
// record, as a save would write it) and makes a new one from the same record.
class LivesSystemTest : public StoreFixture
{
protected:
    void SetUp() override
    {
        StoreFixture::SetUp();
        // Fetched before any system exists. It is the same object the system will use, so a test
        // can prepare it before Start and read the results from it later.
        record = SaveController::GetSaveObject<LivesSave>(LivesSystem::SAVE_KEY);
        ASSERT_NE(record, nullptr);
    }
    void TearDown() override
    {
        system.reset();
        StoreFixture::TearDown();
    }

    void Start() { system = std::make_unique<LivesSystem>(data); }
    void Restart()
    {
        // The reset cannot be left to the assignment in Start: make_unique would build the new
        // system before the old one ended, and it would read a record without the old one's final
        // state.
        system.reset();
        Start();
    }
    // A record as the game would have written it.
    void Stored(int lives, std::optional<double> dueIn, bool locked = false)
    {
        record->LivesCount = lives;
        record->MaxLivesCount = 5;
        record->LifeLocked = locked;
        // A negative dueIn puts the due date in the past; no value stores 0, meaning that no date
        // is set.
        record->NewLifeDateBinary = dueIn ? TimeUtils::ToBinary(Now() + Seconds(*dueIn)) : 0;
    }
    void StoredInfinite(double endsIn)
    {
        record->InfiniteLives = true;
        record->InfiniteLivesDateBinary = TimeUtils::ToBinary(Now() + Seconds(endsIn));
    }
    // A timer tick: a quarter second of game and real time.
    void Tick() { Step(LivesSystem::TICK_SECONDS); }
    // Dereferences the system's status, which is null without a system, so it may be used only
    // between a start and a reset.
    static const LivesStatus& Status() { return *LivesSystem::Status(); }
    static double NextLifeIn() { return TimeUtils::TotalSeconds(Status().NewLifeDate() - Now()); }

    // Kept across restarts, so a test can change a setting here and see what the next start makes
    // of it. It is declared before the system and so outlives it.
    LivesData data;
    std::shared_ptr<LivesSave> record;
    std::unique_ptr<LivesSystem> system;
};

TEST_F(LivesSystemTest, FirstStartHasAFullStockWithoutATimer)
{
    Start();
    EXPECT_EQ(LivesSystem::Lives(), 5);
    EXPECT_EQ(LivesSystem::MaxLivesCount(), 5);
    EXPECT_TRUE(LivesSystem::IsFull());
    EXPECT_FALSE(Status().NewLifeTimerEnabled());
    EXPECT_EQ(record->MaxLivesCount, 5) << "the capacity is kept for this player";

    data.maxLivesCount = 7; // a later change of the asset no longer applies to this player
    Restart();
    EXPECT_EQ(LivesSystem::MaxLivesCount(), 5);
}

// What a start finds after the game was closed: the stored count and next due date, the time since.
struct AwayCase
{
    const char* name;
    int lives;
    double dueAgo; // seconds between the stored due date and now; negative: still ahead
    int expectLives;
    double expectNextIn; // < 0: no timer
};

class OfflineRestoration : public LivesSystemTest, public ::testing::WithParamInterface<AwayCase>
{
};

TEST_P(OfflineRestoration, CountsTheLivesDueAndKeepsTheSchedule)
{
    const AwayCase& c = GetParam();
    // The table counts seconds since the due date while Stored expects seconds until it, hence the
    // minus sign.
    Stored(c.lives, -c.dueAgo);
    Start();
    EXPECT_EQ(LivesSystem::Lives(), c.expectLives);
    EXPECT_EQ(Status().NewLifeTimerEnabled(), c.expectNextIn >= 0);
    if (c.expectNextIn >= 0)
    {
        EXPECT_NEAR(NextLifeIn(), c.expectNextIn, 1e-6);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, OfflineRestoration,
    ::testing::Values(AwayCase{"TwoLivesAway2700sFillUp", 2, 2700, 5, -1},
                      AwayCase{"OneLifeAway1800sGetsTwoAndKeepsThePhase", 1, 1800, 3, 600},
                      AwayCase{"JustPastTheDueDate", 3, 10, 4, SPAN - 10},
                      AwayCase{"DueDateStillAhead", 3, -300, 3, 300},
                      AwayCase{"AncientDueDateFillsUp", 0, 1e12, 5, -1},
                      // The device clock was moved back: the wait is never longer than one life.
                      AwayCase{"FarFutureDueDateIsClampedToOneSpan", 2, -86400.0 * 30, 2, SPAN},
                      AwayCase{"NegativeStoredCountCountsAsNone", -7, -300, 0, 300}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LivesSystemTest, ShuttingTheGameDuringALevelCostsItsLifeOnceAndNeverBelowZero)
{
    Start();
    LivesSystem::LockLife();
    // The lock is still set when the system ends, so it reaches the record. The next start takes
    // the life and clears the lock, which is why the second restart takes nothing.
    Restart(); // killed mid-level
    EXPECT_EQ(LivesSystem::Lives(), 4);
    EXPECT_FALSE(LivesSystem::IsLocked());
    Restart();
    EXPECT_EQ(LivesSystem::Lives(), 4) << "the lock costs one life, once";

    // The system must end before the record is prepared, or its closing write would replace the
    // values set by Stored.
    system.reset();
    Stored(0, SPAN, true);
    Start();
    EXPECT_EQ(LivesSystem::Lives(), 0);
}

TEST_F(LivesSystemTest, ALifeLockedInInfiniteModeIsNotTakenAtTheNextStart)
{
    Stored(5, SPAN, true);
    // Only the infinite mode fields change here, so the lock written by Stored stays. The start
    // must see that the mode is still running before it charges for that lock.
    StoredInfinite(3600);
    Start();
    EXPECT_EQ(LivesSystem::Lives(), 5) << "a level played in infinite mode costs nothing";
    EXPECT_TRUE(LivesSystem::InfiniteMode());
    EXPECT_FALSE(LivesSystem::IsLocked());
}

TEST_F(LivesSystemTest, LockAndUnlockSpendTheStakeOnceAndNothingInInfiniteMode)
{
    Start();
    LivesSystem::LockLife();
    // Passing true spends the locked life and releases the lock. A second call finds no lock and
    // takes nothing, so one level cannot cost two lives.
    LivesSystem::UnlockLife(true);
    EXPECT_EQ(LivesSystem::Lives(), 4);
    LivesSystem::UnlockLife(true); // a revived level that fails again
    EXPECT_EQ(LivesSystem::Lives(), 4);
    EXPECT_TRUE(Status().NewLifeTimerEnabled());
    // Dropping from 5 to 4 starts the timer, and the first wait is a full span.
    EXPECT_NEAR(NextLifeIn(), SPAN, 1e-6);

    LivesSystem::EnableInfiniteMode(600);
    LivesSystem::LockLife();
    EXPECT_TRUE(LivesSystem::IsLocked()) << "the stake is set in infinite mode too";
    LivesSystem::UnlockLife(true);
    EXPECT_FALSE(LivesSystem::IsLocked());
    EXPECT_EQ(LivesSystem::Lives(), 4);
}

TEST_F(LivesSystemTest, TheRunningTimerAfterALongSuspensionAgreesWithARestart)
{
    Stored(2, SPAN);
    Start();
    ASSERT_TRUE(Status().NewLifeTimerEnabled());
    // No tick runs during the jump, so a single tick has to catch up on everything: one life at
    // the due date and two for the 2500 seconds after it, 2 + 3 = 5. The same gap read from a
    // record must give the same count.
    MoveClock(SPAN + 2500); // suspended until 2500 s past the due date
    Tick();
    EXPECT_EQ(LivesSystem::Lives(), 5);
    EXPECT_FALSE(Status().NewLifeTimerEnabled());

    system.reset();
    Stored(2, -2500);
    Start();
    EXPECT_EQ(LivesSystem::Lives(), 5);

    // Short of the capacity the next due date keeps the old phase.
    system.reset();
    Stored(1, SPAN);
    Start();
    MoveClock(SPAN + 1800);
    Tick();
    EXPECT_EQ(LivesSystem::Lives(), 3);
    // 1800 seconds past the due date is one full span and 600 seconds more. The next life is due
    // in 1200 - 600 = 600 seconds, not a fresh span from now.
    EXPECT_NEAR(NextLifeIn(), 600, 1e-6);
}

TEST_F(LivesSystemTest, TheTimerCountsDownAndRestoresALifeWhenDue)
{
    Start();
    LivesSystem::TakeLife(2);
    int notices = 0;
    int subscription = LivesSystem::StatusChanged.Subscribe([&](const LivesStatus&) { ++notices; });
    MoveClock(1);
    Tick();
    EXPECT_EQ(notices, 1) << "one notice per tick";
    EXPECT_EQ(LivesSystem::GetFormatedTime(Status().NewLifeTime()), "19:59");
    // Together with the first second this lands exactly on the due date, which already counts as
    // due. One life returns, 3 to 4, and the next wait is a full span.
    MoveClock(SPAN - 1);
    Tick();
    EXPECT_EQ(LivesSystem::Lives(), 4);
    EXPECT_NEAR(NextLifeIn(), SPAN, 1e-6);
    LivesSystem::StatusChanged.Unsubscribe(subscription);

    // The clock moved back a day: the next life is never more than one span away.
    MoveClock(-86400);
    Tick();
    // Left alone, the due date would now be a day and a span away. The tick shortens the wait to
    // one span and grants no life for the jump.
    EXPECT_LE(TimeUtils::TotalSeconds(Status().NewLifeTime()), SPAN);
    EXPECT_EQ(LivesSystem::Lives(), 4);
}

TEST_F(LivesSystemTest, AGrantedLifeAboveCapacityStartsNoTimerAndARefillNeverLowersIt)
{
    Start();
    // The second argument lets the count pass the capacity. With false the grant stops at the
    // capacity, but it does not pull down a count that is already above it.
    LivesSystem::AddLife(1, true);
    EXPECT_EQ(LivesSystem::Lives(), 6);
    EXPECT_FALSE(Status().NewLifeTimerEnabled());
    LivesSystem::RefillLifes();
    EXPECT_EQ(LivesSystem::Lives(), 6);
    LivesSystem::AddLife(1, false);
    EXPECT_EQ(LivesSystem::Lives(), 6) << "a capped grant does not take the extra life away";
    // Going from 6 to 5 still leaves a full stock, so there is nothing to restore and no timer
    // starts.
    LivesSystem::TakeLife(1);
    EXPECT_EQ(LivesSystem::Lives(), 5);
    EXPECT_FALSE(Status().NewLifeTimerEnabled());
}

TEST_F(LivesSystemTest, RaisingTheCapacityStartsNoTimerUntilTheCountChanges)
{
    Start();
    LivesSystem::OverrideMaxLivesCount(7, false);
    EXPECT_EQ(LivesSystem::MaxLivesCount(), 7);
    EXPECT_EQ(record->MaxLivesCount, 7);
    EXPECT_FALSE(Status().NewLifeTimerEnabled());
    // After the override there are 5 lives out of 7, yet the timer is not looked at until lives
    // are added or taken. Adding zero is enough to trigger that.
    LivesSystem::AddLife(0, false);
    EXPECT_TRUE(Status().NewLifeTimerEnabled());
}

TEST_F(LivesSystemTest, InfiniteModeEndingWhileRunningRefillsAndEndingWhileClosedDoesNot)
{
    Start();
    LivesSystem::TakeLife(3);
    LivesSystem::EnableInfiniteMode(60);
    Tick();
    EXPECT_TRUE(LivesSystem::InfiniteMode());
    LivesSystem::TakeLife(1);
    EXPECT_EQ(LivesSystem::Lives(), 2) << "nothing is spent in infinite mode";
    // One second past the end of the mode. Only 61 seconds have gone by, far less than a span, so
    // the 5 lives come from the refill at the end of the mode and not from the timer.
    MoveClock(61);
    Tick();
    EXPECT_FALSE(LivesSystem::InfiniteMode());
    EXPECT_EQ(LivesSystem::Lives(), 5);

    system.reset();
    Stored(2, 30); // saved in infinite mode: the next life due one span after the save
    // The mode ran out ten seconds before this start. The count stays at 2 and the stored due
    // date, 30 seconds ahead, is kept.
    StoredInfinite(-10);
    Start();
    EXPECT_FALSE(LivesSystem::InfiniteMode());
    EXPECT_EQ(LivesSystem::Lives(), 2);
    EXPECT_TRUE(Status().NewLifeTimerEnabled());
    EXPECT_NEAR(NextLifeIn(), 30, 1e-6);
}

TEST_F(LivesSystemTest, InfiniteModeExtendsFromItsEndEvenWhenAPauseLeftTheRemainingTimeStale)
{
    Start();
    const DateTime start = Now();
    LivesSystem::EnableInfiniteMode(600);
    LivesSystem::EnableInfiniteMode(600);
    EXPECT_EQ(Status().InfiniteModeDate(), start + Seconds(1200)) << "two grants add up";
    Tick();

    // A pausing pop-up stops the game clock for five minutes: the infinite timer does not tick.
    Platform::Time::SetTimeScale(0.0f);
    // The tick does nothing at time scale 0, so the remaining time still says 1200 seconds when
    // 900 are left. Adding to that stale figure would end the mode 300 + 1200 + 3600 = 5100
    // seconds after the start; extending the end date gives the correct 4800.
    MoveClock(300);
    Tick();
    Platform::Time::SetTimeScale(1.0f);
    LivesSystem::EnableInfiniteMode(3600);
    EXPECT_EQ(Status().InfiniteModeDate(), start + Seconds(1200 + 3600));
    Tick();
    EXPECT_NEAR(TimeUtils::TotalSeconds(Status().InfiniteModeTime()), 900 + 3600, 1e-6);

    // Extending a mode whose end passed while the clock stood still counts from now.
    Platform::Time::SetTimeScale(0.0f);
    // The clock now stands 300 + 4860 = 5160 seconds after the start, past the end at 4800.
    // Extending from that old end would give a mode that is already over, so the new minute counts
    // from now.
    MoveClock(1200 + 3600 + 60);
    LivesSystem::EnableInfiniteMode(60);
    EXPECT_EQ(Status().InfiniteModeDate(), Now() + Seconds(60));
}

TEST_F(LivesSystemTest, InfiniteModeSurvivesARestartAndTheRecordHoldsBinaryDates)
{
    Start();
    LivesSystem::TakeLife(1);
    LivesSystem::EnableInfiniteMode(3600);
    // Brings the running state into the record by hand, since the test reads the fields without
    // making a save or ending the system.
    record->OnBeforeSave();
    EXPECT_TRUE(record->InfiniteLives);
    EXPECT_LT(record->InfiniteLivesDateBinary, 0) << "bit 63 marks a local date";
    EXPECT_EQ(TimeUtils::FromBinary(record->InfiniteLivesDateBinary), Now() + Seconds(3600));
    EXPECT_EQ(TimeUtils::FromBinary(record->NewLifeDateBinary), Now() + Seconds(SPAN))
        << "no life is being restored in infinite mode: the next is due a span after the save";

    MoveClock(600);
    // The end is stored as a date, not as a duration, so the 600 seconds away are used up: 3600 -
    // 600 = 3000 remain.
    Restart();
    EXPECT_TRUE(LivesSystem::InfiniteMode());
    EXPECT_EQ(Status().InfiniteModeDate(), Now() + Seconds(3000));
    // Ending the mode by hand gives no refill. The life taken at the beginning is still missing,
    // so the restoration timer starts.
    LivesSystem::DisableInfiniteMode();
    EXPECT_FALSE(LivesSystem::InfiniteMode());
    EXPECT_TRUE(Status().NewLifeTimerEnabled());
}

TEST_F(LivesSystemTest, WithoutTheSystemEveryGuardedOperationLogsAndDoesNothing)
{
    const char* message =
        "[LivesSystem] Module is not initialized. Add LivesSystemInitModule to Project Init Settings.";
    LivesSystem::AddLife(1, false);
    LivesSystem::LockLife();
    LivesSystem::EnableInfiniteMode(60);
    EXPECT_EQ(log.Count(Platform::LogLevel::Error, message), 3);
    EXPECT_EQ(LivesSystem::Lives(), 0);
    EXPECT_FALSE(LivesSystem::IsLocked());
    // The fixture's own Status helper cannot be used here, because it would dereference this null.
    EXPECT_EQ(LivesSystem::Status(), nullptr);
}

struct CountdownCase
{
    double seconds;
    const char* text;
};
class Countdown : public ::testing::TestWithParam<CountdownCase>
{
};

TEST_P(Countdown, ShowsMinutesBelowAnHourAndTotalHoursAbove)
{
    EXPECT_EQ(LivesSystem::GetFormatedTime(TimeUtils::Seconds(GetParam().seconds)), GetParam().text);
}

// Hours appear from exactly 3600 seconds and are not split into days, so 25 hours stay 25:00:00.
// Fractions are cut off, 65.7 giving 01:05, and a negative time shows as zero.
INSTANTIATE_TEST_SUITE_P(Table, Countdown,
                         ::testing::Values(CountdownCase{3599, "59:59"}, CountdownCase{3600, "01:00:00"},
                                           CountdownCase{65.7, "01:05"}, CountdownCase{25 * 3600, "25:00:00"},
                                           CountdownCase{-3, "00:00"}));

} // namespace

namespace
{
TEST_F(LivesSystemTest, TheLivesRewardsGrantThroughTheSystemAndPreviewTheirAmounts)
{
    data.rewardPreviewSprite = "ui/heart";
    Start();
    LivesReward life;
    life.ApplyReward();
    EXPECT_EQ(LivesSystem::Lives(), 6) << "a granted life may pass the capacity";
    RewardPreviewList previews = life.GetRewardPreviews();
    ASSERT_EQ(previews.size(), 1u);
    EXPECT_EQ(previews[0]->Text(), "+1");
    EXPECT_EQ(previews[0]->SortingOrder(), 0);
    EXPECT_EQ(previews[0]->GetCustomUITemplate(), nullptr);

    LivesMaxLivesReward capacity;
    // This amount becomes the new capacity; it is not added to the old one, so 5 turns into 8.
    capacity.maxLivesAmount = 8;
    capacity.ApplyReward();
    EXPECT_EQ(LivesSystem::MaxLivesCount(), 8);
    EXPECT_EQ(capacity.GetRewardPreviews()[0]->Text(), "8");

    LivesInfiniteModeReward infinite;
    EXPECT_EQ(infinite.GetRewardPreviews()[0]->Text(), "60 min");
    infinite.durationInMinutes = 90;
    // Above an hour the text shows whole hours, 90 / 60 cut to 1, while exactly 60 is still
    // written in minutes. Only the text is shortened: applying the reward grants the full 5400
    // seconds.
    EXPECT_EQ(infinite.GetRewardPreviews()[0]->Text(), "1 hr");
    infinite.ApplyReward();
    EXPECT_TRUE(LivesSystem::InfiniteMode());
    EXPECT_EQ(Status().InfiniteModeDate(), Now() + Seconds(90 * 60));

    // The views write their texts when bound.
    LivesRewardView lifeView;
    // The text must be assigned before Init, which writes into it. The view has its own wording:
    // x1 here, where the preview of the same reward says +1.
    lifeView.amountText = Platform::GameObject::Create("Amount")->AddComponent<Platform::Text>();
    lifeView.Init(&life, nullptr);
    EXPECT_EQ(lifeView.amountText->GetText(), "x1");
    LivesMaxLivesRewardView capacityView;
    capacityView.maxLivesText = Platform::GameObject::Create("Max")->AddComponent<Platform::Text>();
    capacityView.Init(&capacity, nullptr);
    EXPECT_EQ(capacityView.maxLivesText->GetText(), "8");
    LivesInfiniteModeRewardView infiniteView;
    infiniteView.durationText = Platform::GameObject::Create("Duration")->AddComponent<Platform::Text>();
    infiniteView.Init(&infinite, nullptr);
    // The view also cuts 90 minutes to one whole hour, but formats it apart from the preview,
    // which reads 1 hr.
    EXPECT_EQ(infiniteView.durationText->GetText(), "1hrs");
}
} // namespace
