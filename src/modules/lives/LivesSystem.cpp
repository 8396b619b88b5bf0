/*
 * Keeps the player's lives in memory and moves them with two coroutine timers, one restoring spent
 * lives and one running down infinite mode. Construction loads the record and works out what fell
 * due since the last save. AddLife, RefillLifes and TakeLife then change the status and end in
 * NewLifeBookkeeping, which starts or stops the restoring timer and tells the listeners. The
 * record copies the status in its OnBeforeSave, so these operations only mark a save as required.
 * Due dates are wall-clock times, and a generation number per timer lets an outdated routine
 * notice that it must end.
 */
#include "modules/lives/LivesSystem.h"

#include "core/save/SaveController.h"
#include "core/tween/Tween.h"
#include "modules/lives/LivesSave.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <limits>

namespace Orchardine
{
namespace
{
// A count kept within 0 and the int range, whatever was added to it.
int ClampCount(long long value, long long upper = std::numeric_limits<int>::max())
{
    // Callers add and subtract in long long, so the sum cannot overflow before it is cut to range:
    // 2 - 3 gives 0, and one life on top of the int maximum stays at the maximum.
    return static_cast<int>(std::clamp<long long>(value, 0, upper));
}

void MarkSave()
{
    SaveController::MarkAsSaveIsRequired();
}
} // namespace

// Construction and unloading

LivesSystem::LivesSystem(const LivesData& livesData) : data(livesData)
{
    // Set before Restore, which already notifies listeners; they may call the static operations,
    // and those need the instance.
    instance = this;
    // At least one second, because Restore divides by this span.
    oneLifeSpan = std::chrono::seconds(std::max(data.oneLifeRestorationDuration, 1));
    save = SaveController::GetSaveObject<LivesSave>(SAVE_KEY);
    if (!save) save = std::make_shared<LivesSave>(); // no store: this run only
    // The status must be linked before Restore, whose immediate save reads the count and dates
    // from it.
    save->Init(&status, oneLifeSpan);
    // The authored capacity is taken only while the record has none; a capacity stored earlier
    // wins over the authored one.
    if (save->MaxLivesCount < 0) save->MaxLivesCount = data.maxLivesCount;
    maxLivesCount = save->MaxLivesCount;
    Restore(TimeUtils::Now());
}

LivesSystem::~LivesSystem()
{
    Unload();
}

void LivesSystem::Restore(DateTime now)
{
    // Remembered here because the flag is cleared below, while the save it calls for must wait
    // until the count and timers are settled.
    bool lockSpent = save->LifeLocked;
    int count = 0;
    if (save->LivesCount == -1)
        count = maxLivesCount;
    else
    {
        count = std::max(save->LivesCount, 0);
        // The game ended during a level: its life is spent, unless infinite mode covered the level.
        if (save->LifeLocked && !save->InfiniteLives) count = std::max(count - 1, 0);
    }
    save->LifeLocked = false;
    save->LivesCount = count;
    status.SetLives(count);

    bool infinite = false;
    if (save->InfiniteLives)
    {
        DateTime end = TimeUtils::FromBinary(save->InfiniteLivesDateBinary);
        if (end > now)
        {
            // Only the rest of the period is started: an end at 12:00 loaded at 11:45 gives 15
            // minutes, so time spent with the game closed counts.
            StartInfiniteMode(end - now);
            infinite = true;
        }
    }

    if (!infinite && count < maxLivesCount)
    {
        DateTime due = TimeUtils::FromBinary(save->NewLifeDateBinary); // the timer clamps one far ahead
        // With a span of 30 minutes, 1 life of 5, a due time of 10:00 and a load at 11:10, elapsed
        // is 70 minutes. The life due at 10:00 makes 2, two whole spans make 4, and the 10 minutes
        // left over put the next life at 11:30. A negative elapsed means the life is not due yet,
        // so the count and date stay.
        TimeSpan elapsed = now - due;
        bool timer = true;
        DateTime next = due;
        if (elapsed >= TimeSpan::zero())
        {
            // The count is below the capacity here, so the upper bound is at least 1 and the clamp
            // range is valid.
            count = ClampCount(static_cast<long long>(count) + 1, maxLivesCount); // the life due at D
            long long spans = elapsed / oneLifeSpan;
            if (count >= maxLivesCount)
                timer = false;
            else if (spans < 1)
                next = now + (oneLifeSpan - elapsed);
            else
            {
                count = ClampCount(count + std::min<long long>(spans, maxLivesCount), maxLivesCount);
                timer = count < maxLivesCount;
                next = now + (oneLifeSpan - elapsed % oneLifeSpan);
            }
        }
        status.SetLives(count);
        if (timer)
        {
            // The date and state go in before the routine starts, because its first tick can run
            // inside the start call and reads them.
            status.SetNewLifeDate(next);
            status.SetNewLifeTimerState(true);
            StartNewLifeRoutine();
        }
    }
    UpdateStatus();
    if (lockSpent)
    {
        // Written at once, so that a second shut-down before the next save costs nothing more.
        MarkSave();
        SaveController::Save();
    }
}

void LivesSystem::Unload()
{
    // Makes a second call harmless: the destructor calls this again after an explicit Unload.
    if (instance != this) return;
    StopNewLifeRoutine();
    StopInfiniteModeRoutine();
    StatusChanged.Clear();
    // The final copy has to come before the unlinking, which turns OnBeforeSave into a no-op. The
    // record is shared and may outlive this object, so it must not keep a pointer to the status.
    save->OnBeforeSave();
    save->Init(nullptr, oneLifeSpan);
    instance = nullptr;
}

// Reading

const LivesStatus* LivesSystem::Status()
{
    return instance ? &instance->status : nullptr;
}

int LivesSystem::Lives()
{
    return instance ? instance->status.LivesCount() : 0;
}

int LivesSystem::MaxLivesCount()
{
    return instance ? instance->maxLivesCount : 0;
}

bool LivesSystem::InfiniteMode()
{
    return instance && instance->status.InfiniteMode();
}

bool LivesSystem::IsFull()
{
    return instance && instance->status.LivesCount() >= instance->maxLivesCount;
}

bool LivesSystem::IsLocked()
{
    return instance && instance->save->LifeLocked;
}

TimeSpan LivesSystem::OneLifeSpan()
{
    return instance ? instance->oneLifeSpan : TimeSpan::zero();
}

const LivesData* LivesSystem::Data()
{
    return instance ? &instance->data : nullptr;
}

bool LivesSystem::CheckInitialized()
{
    if (instance) return true;
    Platform::Log::Error(
        "[LivesSystem] Module is not initialized. Add LivesSystemInitModule to Project Init Settings.");
    return false;
}

// Counting

void LivesSystem::AddLife(int amount, bool overrideMax)
{
    if (!CheckInitialized()) return;
    LivesSystem& self = *instance;
    int count = self.status.LivesCount();
    long long sum = static_cast<long long>(count) + amount;
    // The bound is the larger of capacity and current count. With a capacity of 5, 4 + 3 gives 5,
    // while 7 + 1 stays at 7 instead of dropping to 5.
    if (!overrideMax) sum = std::min<long long>(sum, std::max(self.maxLivesCount, count));
    self.status.SetLives(ClampCount(sum));
    MarkSave();
    self.NewLifeBookkeeping();
}

void LivesSystem::RefillLifes()
{
    if (!CheckInitialized()) return;
    LivesSystem& self = *instance;
    self.status.SetLives(std::max(self.status.LivesCount(), self.maxLivesCount));
    MarkSave();
    self.NewLifeBookkeeping();
}

void LivesSystem::TakeLife(int amount)
{
    if (!CheckInitialized()) return;
    LivesSystem& self = *instance;
    if (self.status.InfiniteMode()) return;
    self.status.SetLives(ClampCount(static_cast<long long>(self.status.LivesCount()) - amount));
    MarkSave();
    self.NewLifeBookkeeping();
}

void LivesSystem::LockLife()
{
    if (!CheckInitialized()) return;
    instance->save->LifeLocked = true;
    MarkSave();
}

void LivesSystem::UnlockLife(bool decrease)
{
    if (!CheckInitialized()) return;
    if (!instance->save->LifeLocked) return;
    // Cleared before the life is taken, and the check above ignores a call without a stake, so one
    // stake costs at most one life. In infinite mode the stake is released but TakeLife spends
    // nothing.
    instance->save->LifeLocked = false;
    MarkSave();
    if (decrease) TakeLife(1);
}

void LivesSystem::OverrideMaxLivesCount(int livesCount, bool refillCurrentLives)
{
    if (!CheckInitialized()) return;
    LivesSystem& self = *instance;
    self.save->MaxLivesCount = livesCount;
    self.maxLivesCount = livesCount;
    if (refillCurrentLives) self.status.SetLives(ClampCount(livesCount));
    // The capacity is not part of the status, so changing it raises no flag by itself; without
    // this request the listeners would not hear of it.
    self.status.RequestUpdate();
    self.UpdateStatus();
}

void LivesSystem::EnableInfiniteMode(double seconds)
{
    if (!CheckInitialized()) return;
    LivesSystem& self = *instance;
    TimeSpan duration = TimeUtils::Seconds(seconds);
    if (!self.status.InfiniteMode())
    {
        self.StartInfiniteMode(duration);
        return;
    }
    // The stored remaining time goes stale while the game clock stands still: extend from the end.
    DateTime now = TimeUtils::Now();
    // With an end at 12:00, adding 10 minutes at 11:50 gives 12:10 and 20 minutes remaining. The
    // running routine rereads the date at each tick, so it needs no restart.
    DateTime end = std::max(self.status.InfiniteModeDate(), now) + duration;
    self.status.SetInfiniteModeDate(end);
    self.status.SetInfiniteModeTime(end - now);
}

void LivesSystem::DisableInfiniteMode()
{
    if (!CheckInitialized()) return;
    LivesSystem& self = *instance;
    if (!self.status.InfiniteMode()) return;
    // The state is cleared first because NewLifeBookkeeping leaves the timer alone during infinite
    // mode. Unlike a period that runs out, this does not fill the lives.
    self.status.SetInfiniteModeState(false);
    self.StopInfiniteModeRoutine();
    self.NewLifeBookkeeping();
}

std::string LivesSystem::GetFormatedTime(TimeSpan time)
{
    time = std::max(time, TimeSpan::zero());
    std::string minutesAndSeconds = TimeUtils::TwoDigits(TimeUtils::MinutesComponent(time)) + ":" +
                                    TimeUtils::TwoDigits(TimeUtils::SecondsComponent(time));
    // Total hours rather than the hours component, so that 25 hours do not wrap round to 1.
    std::int64_t hours = TimeUtils::TotalHours(time);
    return hours >= 1 ? TimeUtils::TwoDigits(hours) + ":" + minutesAndSeconds : minutesAndSeconds;
}

// Timers and notification

void LivesSystem::UpdateStatus()
{
    if (!status.RequireUpdate()) return;
    // Cleared before the listeners run, so a change made by a listener raises the flag again
    // instead of being wiped out afterwards. Several setters before one call give a single
    // notification.
    status.MarkAsUpdated();
    StatusChanged.Invoke(status);
}

void LivesSystem::NewLifeBookkeeping()
{
    if (!status.InfiniteMode())
    {
        if (status.LivesCount() >= maxLivesCount)
        {
            StopNewLifeRoutine();
            status.SetNewLifeTimerState(false);
        }
        else if (!newLifeRunning)
        {
            status.SetNewLifeDate(TimeUtils::Now() + oneLifeSpan);
            status.SetNewLifeTimerState(true);
            StartNewLifeRoutine();
        }
    }
    MarkSave();
    UpdateStatus();
}

void LivesSystem::StartInfiniteMode(TimeSpan duration)
{
    DateTime now = TimeUtils::Now();
    status.SetInfiniteModeTime(duration);
    status.SetInfiniteModeState(true);
    status.SetInfiniteModeDate(now + duration);
    status.SetNewLifeTimerState(false);
    // Ends an earlier infinite-mode routine, so that two never run down the same period.
    StopInfiniteModeRoutine();
    int generation = ++infiniteModeGeneration;
    infiniteModeRunning = true;
    Platform::RoutineHandle handle = Tween::InvokeRoutine(InfiniteModeRoutine(generation));
    // The first tick may end the routine or let a listener stop it before InvokeRoutine returns;
    // the running flag is then false and the handle is not kept.
    if (infiniteModeRunning && handle.IsValid())
        infiniteModeTimer = handle;
    else
        infiniteModeRunning = false;
}

void LivesSystem::StartNewLifeRoutine()
{
    int generation = ++newLifeGeneration;
    newLifeRunning = true;
    Platform::RoutineHandle handle = Tween::InvokeRoutine(NewLifeRoutine(generation));
    if (newLifeRunning && handle.IsValid())
        newLifeTimer = handle;
    else
        newLifeRunning = false; // it ended in its first tick, or there is no runner
}

void LivesSystem::StopNewLifeRoutine()
{
    // The new generation ends a routine that is in the middle of a tick, for instance when a
    // listener it has just notified calls this; the handle serves for one that is waiting.
    ++newLifeGeneration;
    if (newLifeTimer.IsValid()) Tween::StopCustomRoutine(newLifeTimer);
    newLifeTimer = {};
    newLifeRunning = false;
}

void LivesSystem::StopInfiniteModeRoutine()
{
    ++infiniteModeGeneration;
    if (infiniteModeTimer.IsValid()) Tween::StopCustomRoutine(infiniteModeTimer);
    infiniteModeTimer = {};
    infiniteModeRunning = false;
}

void LivesSystem::ClampNewLifeDate(DateTime now)
{
    if (status.NewLifeDate() > now + oneLifeSpan) status.SetNewLifeDate(now + oneLifeSpan);
}

Platform::Routine LivesSystem::NewLifeRoutine(int generation)
{
    // A listener may stop or restart the timer while it is told of a change.
    auto stale = [this, generation] { return generation != newLifeGeneration; };
    while (status.LivesCount() < maxLivesCount)
    {
        DateTime now = TimeUtils::Now();
        ClampNewLifeDate(now);
        status.SetNewLifeTime(status.NewLifeDate() - now);
        // Not due yet: show the remaining time and wait. Once a life is due the loop goes round
        // without waiting, so a late tick catches up at once: due 12:00, span 30 minutes, woken at
        // 13:10, it gives three lives and sets 13:30.
        if (status.NewLifeTime() > TimeSpan::zero())
        {
            UpdateStatus();
            if (stale()) co_return;
            MarkSave();
            co_await Platform::WaitForSecondsRealtime(TICK_SECONDS);
            continue;
        }
        status.SetLives(status.LivesCount() + 1);
        // Leaves before notifying, so listeners hear of the last life and the stopped timer
        // together.
        if (status.LivesCount() >= maxLivesCount) break;
        // Whole spans from the old due date, as a restart at this moment would count them.
        status.SetNewLifeDate(status.NewLifeDate() + oneLifeSpan);
        UpdateStatus();
        if (stale()) co_return;
    }
    status.SetNewLifeTimerState(false);
    newLifeRunning = false;
    newLifeTimer = {};
    UpdateStatus();
    MarkSave();
}

Platform::Routine LivesSystem::InfiniteModeRoutine(int generation)
{
    auto stale = [this, generation] { return generation != infiniteModeGeneration; };
    for (DateTime now = TimeUtils::Now(); now < status.InfiniteModeDate(); now = TimeUtils::Now())
    {
        status.SetInfiniteModeTime(status.InfiniteModeDate() - now);
        UpdateStatus();
        if (stale()) co_return;
        MarkSave();
        co_await Platform::WaitForSeconds(TICK_SECONDS);
    }
    // A period that runs out fills the lives up to the capacity; a count already above it stays.
    status.SetInfiniteModeState(false);
    if (status.LivesCount() < maxLivesCount) status.SetLives(maxLivesCount);
    infiniteModeRunning = false;
    infiniteModeTimer = {};
    UpdateStatus();
    MarkSave();
}

} // namespace Orchardine
