// The main-thread cost of a save: flushing every record and serialising the file, with the disk
// write queued on the thread pool. The file holds a record of each module the game saves.
#include "core/save/DefaultSaveWrapper.h"
#include "core/save/SaveManager.h"
#include "core/save/SimpleSave.h"
#include "platform/core/Log.h"
#include "platform/storage/ThreadPool.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

using namespace Orchardine;

namespace
{
struct LevelRecord : ISaveObject
{
    std::int32_t MaxReachedLevelIndex = 57, RealLevelIndex = 12, DisplayLevelIndex = 57;
    bool IsPlayingRandomLevel = true;
    std::int32_t LastPlayerLevelIndex = 12;
    void OnBeforeSave() override {}
    static constexpr auto Fields =
        SaveFieldList<LevelRecord>(Field("MaxReachedLevelIndex", &LevelRecord::MaxReachedLevelIndex),
                                   Field("RealLevelIndex", &LevelRecord::RealLevelIndex),
                                   Field("DisplayLevelIndex", &LevelRecord::DisplayLevelIndex),
                                   Field("IsPlayingRandomLevel", &LevelRecord::IsPlayingRandomLevel),
                                   Field("LastPlayerLevelIndex", &LevelRecord::LastPlayerLevelIndex));
};

struct LivesRecord : ISaveObject
{
    std::int32_t LivesCount = 3, MaxLivesCount = 5;
    bool LifeLocked = false;
    std::int64_t NewLifeDateBinary = -8585000000000000000LL;
    bool InfiniteLives = false;
    std::int64_t InfiniteLivesDateBinary = 0;
    void OnBeforeSave() override { NewLifeDateBinary += 1; }
    static constexpr auto Fields = SaveFieldList<LivesRecord>(
        Field("LivesCount", &LivesRecord::LivesCount), Field("MaxLivesCount", &LivesRecord::MaxLivesCount),
        Field("LifeLocked", &LivesRecord::LifeLocked),
        Field("NewLifeDateBinary", &LivesRecord::NewLifeDateBinary),
        Field("InfiniteLives", &LivesRecord::InfiniteLives),
        Field("InfiniteLivesDateBinary", &LivesRecord::InfiniteLivesDateBinary));
};

struct CurrencyRecord : ISaveObject
{
    std::int32_t amount = 1840;
    void OnBeforeSave() override {}
    static constexpr auto Fields = SaveFieldList<CurrencyRecord>(Field("amount", &CurrencyRecord::amount));
};

struct PowerUpRecord : ISaveObject
{
    std::int32_t Amount = 2;
    bool IsUnlocked = false;
    void OnBeforeSave() override {}
    static constexpr auto Fields = SaveFieldList<PowerUpRecord>(
        Field("Amount", &PowerUpRecord::Amount), Field("IsUnlocked", &PowerUpRecord::IsUnlocked));
};

struct TutorialRecord : ISaveObject
{
    bool isFinished = true;
    void OnBeforeSave() override {}
    static constexpr auto Fields =
        SaveFieldList<TutorialRecord>(Field("isFinished", &TutorialRecord::isFinished));
};

struct AdRecord : ISaveObject
{
    double ForcedAdDisabledUntil = 0;
    void OnBeforeSave() override {}
    static constexpr auto Fields =
        SaveFieldList<AdRecord>(Field("ForcedAdDisabledUntil", &AdRecord::ForcedAdDisabledUntil));
};

struct VolumeData
{
    int AudioType = 0;
    float Volume = 0.8f;
    static constexpr auto Fields = SaveFieldList<VolumeData>(Field("AudioType", &VolumeData::AudioType),
                                                             Field("Volume", &VolumeData::Volume));
};

struct AudioRecord : ISaveObject
{
    std::vector<VolumeData> VolumeDatas{{0, 0.8f}, {1, 0.65f}};
    void OnBeforeSave() override {}
    static constexpr auto Fields =
        SaveFieldList<AudioRecord>(Field("VolumeDatas", &AudioRecord::VolumeDatas));
};

struct HapticRecord : ISaveObject
{
    bool IsActive = true;
    void OnBeforeSave() override {}
    static constexpr auto Fields = SaveFieldList<HapticRecord>(Field("IsActive", &HapticRecord::IsActive));
};

class SaveFixture : public benchmark::Fixture
{
public:
    void SetUp(benchmark::State&) override
    {
        Platform::Log::SetConsoleEnabled(false);
        landed = 0;
        sink = Platform::Log::AddSink(
            [this](Platform::LogLevel, std::string_view message)
            {
                if (message == "[Save Manager]: Saved 'save'.") ++landed;
            });
        char pattern[] = "/tmp/orchardine-bench-XXXXXX";
        folder = mkdtemp(pattern);
        Open();
    }

    // Opens the store on the folder and asks for a record of every module.
    void Open()
    {
        if (manager) manager->WaitForWrites();
        manager = std::make_unique<SaveManager>(std::make_shared<DefaultSaveWrapper>(folder), &pool);
        manager->Init("save", {}, nullptr);
        level = manager->GetSaveObject<LevelRecord>("level");
        manager->GetSaveObject<LivesRecord>("Lives");
        manager->GetSaveObject<CurrencyRecord>("currency:0");
        for (const char* kind : {"Undo", "Shuffle", "Hint", "ExtraSlot"})
            manager->GetSaveObject<PowerUpRecord>(std::string("powerUp_") + kind);
        manager->GetSaveObject<TutorialRecord>("TUTORIAL:FirstLevelTutorial");
        for (int i = 0; i < 6; ++i)
            manager->GetSaveObject<SimpleBoolSave>("CurrencyProduct_coins_" + std::to_string(i));
        for (int i = 0; i < 3; ++i)
            manager->GetSaveObject<SimpleLongSave>("TimerProduct_daily_" + std::to_string(i));
        manager->GetSaveObject<AdRecord>("advertisement_forced_ad");
        manager->GetSaveObject<AudioRecord>("audio");
        manager->GetSaveObject<HapticRecord>("haptic");
    }

    void TearDown(benchmark::State&) override
    {
        manager->WaitForWrites();
        manager.reset();
        std::filesystem::remove_all(folder);
        Platform::Log::RemoveSink(sink);
        Platform::Log::SetConsoleEnabled(true);
    }

    // Waits for the queued writes and reports how many reached the disk for each of `saves`
    // saves; each is one rename and two flushes (the file, then its folder).
    void CountWrites(benchmark::State& state, double saves)
    {
        manager->WaitForWrites();
        state.counters["disk writes per save"] = static_cast<double>(landed.load()) / saves;
    }

    Platform::ThreadPool pool{2};
    std::filesystem::path folder;
    std::unique_ptr<SaveManager> manager;
    std::shared_ptr<LevelRecord> level;
    std::atomic<long> landed{0}; // writes that reached the disk
    int sink = 0;
};
} // namespace

// Save(): stamp, OnBeforeSave and serialise every record, serialise the file, queue the write.
// Back to back: writes queued behind a newer version of the file are dropped by the workers.
BENCHMARK_F(SaveFixture, SaveMainThread)(benchmark::State& state)
{
    for (auto _ : state)
    {
        ++level->MaxReachedLevelIndex;
        manager->MarkAllAsDirty();
        manager->Save(false, true);
    }
    CountWrites(state, static_cast<double>(state.iterations()));
}

// 200 saves in a burst until the last one is on the disk: only the writes still current when a
// worker reaches them are made.
BENCHMARK_F(SaveFixture, BurstOf200SavesUntilOnDisk)(benchmark::State& state)
{
    for (auto _ : state)
    {
        for (int i = 0; i < 200; ++i)
        {
            ++level->MaxReachedLevelIndex;
            manager->MarkAllAsDirty();
            manager->Save(false, true);
        }
        manager->WaitForWrites();
    }
    CountWrites(state, 200.0 * static_cast<double>(state.iterations()));
}

// The same, each save after the previous write has finished (colder caches, as in the game).
BENCHMARK_F(SaveFixture, SaveMainThreadAfterIdle)(benchmark::State& state)
{
    for (auto _ : state)
    {
        ++level->MaxReachedLevelIndex;
        manager->MarkAllAsDirty();
        manager->Save(false, true);
        state.PauseTiming();
        manager->WaitForWrites();
        state.ResumeTiming();
    }
}

// The same file with 100 more records of modules that did not run, carried over as text.
BENCHMARK_F(SaveFixture, SaveMainThreadWithCarriedRecords)(benchmark::State& state)
{
    std::string text = "{\"containers\":[";
    for (int i = 0; i < 100; ++i)
        text += std::string(i ? "," : "") + "{\"key\":\"old_" + std::to_string(i) +
                "\",\"json\":\"{\\\"MaxReachedLevelIndex\\\":" + std::to_string(i) +
                ",\\\"RealLevelIndex\\\":3,\\\"DisplayLevelIndex\\\":4}\"}";
    text += "],\"lastSavedUnix\":1700000000,\"saveCount\":9}";
    manager->WaitForWrites();
    DefaultSaveWrapper(folder).SaveRaw("save", text);
    Open();
    if (manager->GetFile("save")->Containers().size() != 120)
        state.SkipWithError("the carried records did not load");
    for (auto _ : state)
    {
        ++level->MaxReachedLevelIndex;
        manager->MarkAllAsDirty();
        manager->Save(false, true);
    }
}

// For scale: the whole save on the main thread, disk write and flush to the disk included.
BENCHMARK_F(SaveFixture, SaveWithDiskWrite)(benchmark::State& state)
{
    for (auto _ : state)
    {
        ++level->MaxReachedLevelIndex;
        manager->MarkAllAsDirty();
        manager->Save(false, false);
    }
}

// A change between saves only sets a flag.
BENCHMARK_F(SaveFixture, MarkAsSaveIsRequired)(benchmark::State& state)
{
    for (auto _ : state)
        manager->MarkAllAsDirty();
}

BENCHMARK_MAIN();
