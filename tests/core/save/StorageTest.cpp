#include "core/save/User.h"
#include "platform/core/LogCapture.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/PersistentDataPath.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/ThreadPool.h"
#include "SaveFiles.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <set>
#include <thread>

using namespace Orchardine;
using namespace Orchardine::Platform;
using Orchardine::SaveTests::Exists;
using Orchardine::SaveTests::ReadText;
using Orchardine::SaveTests::WriteText;
using Orchardine::Testing::TempDir;

struct FolderCase
{
    const char* xdgDataHome;
    const char* home;
    const char* folder;
};

class DataFolder : public ::testing::TestWithParam<FolderCase>
{
};

TEST_P(DataFolder, FollowsTheXdgRules)
{
    EXPECT_EQ(PersistentDataPath::Resolve(GetParam().xdgDataHome, GetParam().home), GetParam().folder);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DataFolder,
    ::testing::Values(FolderCase{"/data", "/home/ann", "/data/orchardine"},
                      FolderCase{nullptr, "/home/ann", "/home/ann/.local/share/orchardine"},
                      FolderCase{"", "/home/ann", "/home/ann/.local/share/orchardine"},
                      FolderCase{"relative/dir", "/home/ann", "/home/ann/.local/share/orchardine"}));

TEST(DataFolderOverride, ReplacesTheDefaultUntilCleared)
{
    PersistentDataPath::SetOverride("/tmp/elsewhere");
    EXPECT_EQ(PersistentDataPath::Get(), "/tmp/elsewhere");
    PersistentDataPath::SetOverride({});
    EXPECT_FALSE(PersistentDataPath::HasOverride());
    EXPECT_EQ(PersistentDataPath::Get(), PersistentDataPath::Default());
}

TEST(AtomicFileWrite, ReplacesInOneStepAndLeavesNoTemporaryFile)
{
    TempDir folder;
    const auto path = folder / "data.txt";
    ASSERT_TRUE(AtomicFile::Write(path, "first").ok);
    ASSERT_TRUE(AtomicFile::Write(path, "second").ok);
    EXPECT_EQ(ReadText(path), "second");
    EXPECT_FALSE(Exists(AtomicFile::TempPath(path)));

    auto failed = AtomicFile::Write(folder / "missing" / "data.txt", "x");
    EXPECT_FALSE(failed.ok);
    EXPECT_THAT(failed.error, ::testing::HasSubstr("No such file or directory"));
}

class PreferenceStoreTest : public ::testing::Test
{
protected:
    void SetUp() override { Log::SetConsoleEnabled(false); }
    void TearDown() override { Log::SetConsoleEnabled(true); }
    TempDir folder;
    LogCapture log;
};

TEST_F(PreferenceStoreTest, ValuesSurviveAReopenOnlyAfterSave)
{
    const auto file = folder / "prefs" / "preferences.json";
    {
        PreferenceStore store(file);
        store.SetString("name", "Åse");
        store.SetInt("count", -3);
        store.SetFloat("volume", 0.25f);
        EXPECT_EQ(store.GetInt("name", 7), 7) << "a value of another kind gives the fallback";
        EXPECT_FALSE(Exists(file));
        ASSERT_TRUE(store.Save());
        store.SetString("unsaved", "x");
    }
    PreferenceStore reopened(file);
    EXPECT_EQ(reopened.GetString("name"), "Åse");
    EXPECT_EQ(reopened.GetInt("count"), -3);
    EXPECT_EQ(reopened.GetFloat("volume"), 0.25f);
    EXPECT_FALSE(reopened.HasKey("unsaved"));
    reopened.DeleteKey("count");
    EXPECT_FALSE(reopened.HasKey("count"));
}

TEST_F(PreferenceStoreTest, AnUnreadableFileIsMovedAsideAndTheStoreStartsEmpty)
{
    const auto file = folder / "preferences.json";
    WriteText(file, "{\"name\":");
    PreferenceStore store(file);
    EXPECT_FALSE(store.HasKey("name"));
    EXPECT_TRUE(log.Contains("[Preferences]: Failed to read '"));
    EXPECT_EQ(ReadText(folder / "preferences.json.corrupt"), "{\"name\":");
}

TEST(ThreadPoolRun, RunsEveryItemAndFinishesTheQueueBeforeStopping)
{
    std::atomic<int> done{0};
    std::set<std::thread::id> threads;
    std::mutex mutex;
    {
        ThreadPool pool(3);
        EXPECT_EQ(pool.ThreadCount(), 3u);
        for (int i = 0; i < 30; ++i)
            pool.Enqueue(
                [&]
                {
                    std::this_thread::sleep_for(std::chrono::microseconds(200));
                    std::lock_guard lock(mutex);
                    threads.insert(std::this_thread::get_id());
                    ++done;
                });
        pool.WaitIdle();
        EXPECT_EQ(done.load(), 30);
        for (int i = 0; i < 30; ++i)
            pool.Enqueue([&] { ++done; });
    }
    EXPECT_EQ(done.load(), 60) << "destruction runs what is still queued";
    EXPECT_FALSE(threads.count(std::this_thread::get_id()));
}

TEST(ThreadPoolRun, AFailingItemIsLoggedAndTheWorkerGoesOn)
{
    Log::SetConsoleEnabled(false);
    LogCapture log;
    ThreadPool pool(1);
    std::atomic<bool> after{false};
    pool.Enqueue([] { throw std::runtime_error("disk on fire"); });
    pool.Enqueue([&] { after = true; });
    pool.WaitIdle();
    EXPECT_TRUE(after.load());
    EXPECT_TRUE(log.Contains("[ThreadPool]: A work item failed: disk on fire"));
    Log::SetConsoleEnabled(true);
}

TEST(ThreadPoolRun, APoolWithoutThreadsRunsEachItemAtOnceOnTheCaller)
{
    Log::SetConsoleEnabled(false);
    LogCapture log;
    ThreadPool pool(0);
    EXPECT_EQ(pool.ThreadCount(), 0u);
    std::vector<int> done;
    std::thread::id ranOn;
    pool.Enqueue(
        [&]
        {
            ranOn = std::this_thread::get_id();
            done.push_back(1);
        });
    EXPECT_EQ(done, std::vector<int>{1}) << "the item ran before Enqueue returned";
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    pool.Enqueue([] { throw std::runtime_error("no disk"); });
    pool.Enqueue([&] { done.push_back(2); });
    pool.WaitIdle();
    EXPECT_EQ(done, (std::vector<int>{1, 2}));
    EXPECT_TRUE(log.Contains("[ThreadPool]: A work item failed: no disk"));
    Log::SetConsoleEnabled(true);
}

class UserTest : public ::testing::Test
{
protected:
    void SetUp() override { User::SetPreferenceStore(store); }
    void TearDown() override
    {
        User::ClearCustomId();
        User::SetPreferenceStore(nullptr);
    }
    TempDir folder;
    std::shared_ptr<PreferenceStore> store = std::make_shared<PreferenceStore>(folder / "preferences.json");
};

TEST_F(UserTest, LocalIdIsCreatedOnceAndWrittenAtOnce)
{
    const std::string id = User::LocalId();
    EXPECT_THAT(id, ::testing::MatchesRegex("[0-9a-f]{32}"));
    EXPECT_EQ(User::LocalId(), id);
    EXPECT_THAT(ReadText(folder / "preferences.json"), ::testing::Optional(::testing::HasSubstr(id)));

    // Another run reads the same id.
    User::SetPreferenceStore(std::make_shared<PreferenceStore>(folder / "preferences.json"));
    EXPECT_EQ(User::LocalId(), id);
    EXPECT_NE(User::NewGuid(), User::NewGuid());
}

// The id is the key to the player's cloud saves: all 128 bits are random, none is fixed as a
// version or variant mark.
TEST_F(UserTest, EveryDigitOfANewIdIsRandom)
{
    std::vector<std::set<char>> seen(32);
    for (int i = 0; i < 64; ++i)
    {
        std::string id = User::NewGuid();
        ASSERT_EQ(id.size(), 32u);
        for (size_t digit = 0; digit < id.size(); ++digit)
            seen[digit].insert(id[digit]);
    }
    for (size_t digit = 0; digit < seen.size(); ++digit)
        EXPECT_GT(seen[digit].size(), 4u) << "digit " << digit;
}

TEST_F(UserTest, EmptyStoredIdIsReplaced)
{
    store->SetString(User::LOCAL_ID_KEY, "");
    EXPECT_THAT(User::LocalId(), ::testing::MatchesRegex("[0-9a-f]{32}"));
}

TEST_F(UserTest, CustomIdIsTrimmedAndWinsOverTheLocalOne)
{
    EXPECT_FALSE(User::HasCustomId());
    EXPECT_EQ(User::GetId(), User::LocalId());
    User::SetCustomId("   ");
    EXPECT_FALSE(User::HasCustomId());
    User::SetCustomId("  player42 \n");
    EXPECT_EQ(User::CustomId(), "player42");
    EXPECT_EQ(User::GetId(), "player42");
    User::SetCustomId(" ");
    EXPECT_EQ(User::GetId(), "player42") << "a blank id changes nothing";
}
