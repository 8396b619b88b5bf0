#pragma once

#include "core/runtime/AtomicEvent.h"
#include "core/runtime/TimeUtils.h"
#include "modules/lives/LivesData.h"
#include "modules/lives/LivesStatus.h"
#include "platform/core/Routine.h"
#include "platform/core/RoutineScheduler.h"

#include <functional>
#include <memory>
#include <string>

namespace Orchardine
{

class LivesSave;

// The player's lives: the count and capacity, the life at stake while a level is played, the
// wall-clock restoration of spent lives (also while the game is closed) and the timed infinite
// mode. Created by LivesSystemInitModule and reached through static operations; until then the
// guarded operations log "[LivesSystem] Module is not initialized. ..." and do nothing, and the
// readings answer 0, false or none. Listeners hear each change once per status update.
class LivesSystem
{
public:
    static constexpr const char* TEXT_FULL = "FULL!";
    static constexpr const char* SAVE_KEY = "Lives";
    static constexpr double TICK_SECONDS = 0.25; // both timers tick four times a second

    using StatusChangedDelegate = std::function<void(const LivesStatus&)>;
    // Listeners of status changes (subscription is safe from any thread).
    static inline AtomicEvent<const LivesStatus&> StatusChanged;

    // Loads the record "Lives", takes the life of a level the game was shut in, restores the lives
    // due since the last save and starts the timers. Used by the init module.
    explicit LivesSystem(const LivesData& livesData);
    ~LivesSystem();
    LivesSystem(const LivesSystem&) = delete;
    LivesSystem& operator=(const LivesSystem&) = delete;
    // Stores the live state in the record and leaves: the listeners are cleared and the timers end.
    void Unload();

    // Reading
    static const LivesStatus* Status();
    static int Lives();
    static int MaxLivesCount();
    static bool InfiniteMode();
    static bool IsFull();
    static bool IsLocked();
    static TimeSpan OneLifeSpan();
    static const LivesData* Data();

    // Counting (guarded)
    // Adds lives; without `overrideMax` the count goes no higher than the capacity (nor lower
    // than it was).
    static void AddLife(int amount, bool overrideMax);
    // Sets the lives to the capacity; a count above it stays.
    static void RefillLifes();
    // Spends lives (nothing in infinite mode), never below 0.
    static void TakeLife(int amount);
    // Puts a life at stake (a level starts).
    static void LockLife();
    // Releases the stake, spending the life when `decrease` (the level was lost or abandoned).
    static void UnlockLife(bool decrease);
    // Changes the capacity (kept for this player from now on); with `refill` also the count.
    static void OverrideMaxLivesCount(int livesCount, bool refillCurrentLives);
    // Starts infinite mode for `seconds`, or extends it from its end (or from now when that has
    // passed while the game clock stood still).
    static void EnableInfiniteMode(double seconds);
    static void DisableInfiniteMode();

    // The countdown text: "59:59" below an hour, "01:00:00" and "25:00:00" from one on.
    static std::string GetFormatedTime(TimeSpan time);
    // Whether the system exists; logs the not-initialized error when it does not.
    static bool CheckInitialized();

private:
    void Restore(DateTime now);
    void NewLifeBookkeeping();
    void UpdateStatus();
    void StartInfiniteMode(TimeSpan duration);
    void StartNewLifeRoutine();
    void StopNewLifeRoutine();
    void StopInfiniteModeRoutine();
    // A due date beyond one span from now (the clock was moved back) comes back to now + span.
    void ClampNewLifeDate(DateTime now);
    Platform::Routine NewLifeRoutine(int generation);
    Platform::Routine InfiniteModeRoutine(int generation);

    std::shared_ptr<LivesSave> save;
    LivesStatus status;
    int maxLivesCount = 0;
    TimeSpan oneLifeSpan{};
    LivesData data;
    Platform::RoutineHandle infiniteModeTimer;
    Platform::RoutineHandle newLifeTimer;
    // Each start and stop of a timer begins a new generation; a routine of an older one ends.
    int newLifeGeneration = 0;
    int infiniteModeGeneration = 0;
    bool newLifeRunning = false;
    bool infiniteModeRunning = false;

    static inline LivesSystem* instance = nullptr;
};

} // namespace Orchardine
