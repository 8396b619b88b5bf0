/*
 * Checks the storage layer under the saves: where the data folder lies, atomic file replacement,
 * the preference store, the folder lock, the thread pool and the user ids built on the
 * preferences. Tests that need real files work in a temporary folder, while those about disk
 * errors pass in a simulated file system and tell it which call should fail. Durability is mostly
 * checked by opening a second store on the same path, so that a value has to come from the file.
 * Console logging, the folder override and the user's store are shared by the whole process, so
 * tests that change them put them back.
 */
#include "core/save/User.h"
#include "platform/core/LogCapture.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataFolderLock.h"
#include "platform/storage/PersistentDataPath.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/ThreadPool.h"
#include "PowerCutFileSystem.h"
#include "SaveFiles.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <functional>
#include <set>
#include <thread>
#include <unistd.h>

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

// An unset, empty or relative XDG_DATA_HOME all lead to the home folder's default; only an
// absolute path is taken, as the XDG base directory rules ask.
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
    // An empty path clears the override, which would otherwise stay in force for later tests.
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

    // A longer ".tmp" left by an earlier run does not show through a shorter new text.
    WriteText(AtomicFile::TempPath(path), std::string(100, 'x'));
    // Without truncation the 5 letters of "third" would be followed by the remaining 95 of the 100
    // x's.
    ASSERT_TRUE(AtomicFile::Write(path, "third").ok);
    EXPECT_EQ(ReadText(path), "third");

    // Write does not create the parent folder; the system's own error text is passed on in the
    // result.
    auto failed = AtomicFile::Write(folder / "missing" / "data.txt", "x");
    EXPECT_FALSE(failed.ok);
    EXPECT_THAT(failed.error, ::testing::HasSubstr("No such file or directory"));
}

TEST(AtomicFileWrite, AFailedFolderFlushIsAFailure)
{
    Orchardine::SaveTests::PowerCutFileSystem disk;
    disk.CreateFolders("/data");
    // The text itself is written without trouble here. A rename is only sure to survive a power
    // cut once its folder is flushed, so an error in that last step must still count as a failed
    // write.
    disk.Fail(Orchardine::SaveTests::PowerCutFileSystem::Call::SyncFolder, EIO);
    auto written = AtomicFile::Write("/data/file", "text", disk);
    EXPECT_FALSE(written.ok);
    EXPECT_EQ(written.error, "Cannot flush the folder of '/data/file': Input/output error");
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
        // Setters change memory only, and neither the file nor its "prefs" folder exists until
        // Save makes them.
        EXPECT_FALSE(Exists(file));
        ASSERT_TRUE(store.Save());
        // Set after the save and dropped with the store: the destructor must not write, or the
        // reopened store would have this key.
        store.SetString("unsaved", "x");
    }
    PreferenceStore reopened(file);
    EXPECT_EQ(reopened.GetString("name"), "Åse");
    EXPECT_EQ(reopened.GetInt("count"), -3);
    // 0.25 has an exact binary form, so plain equality holds after the trip through text.
    EXPECT_EQ(reopened.GetFloat("volume"), 0.25f);
    EXPECT_FALSE(reopened.HasKey("unsaved"));
    reopened.DeleteKey("count");
    EXPECT_FALSE(reopened.HasKey("count"));
}

TEST_F(PreferenceStoreTest, AnUnreadableFileIsMovedAsideAndTheStoreStartsEmpty)
{
    const auto file = folder / "preferences.json";
    // The text breaks off after the colon, as a half-written file would, so it cannot be parsed.
    WriteText(file, "{\"name\":");
    PreferenceStore store(file);
    EXPECT_FALSE(store.HasKey("name"));
    EXPECT_TRUE(log.Contains("[Preferences]: Failed to read '"));
    // The damaged bytes are kept unchanged under the new name, so nothing the player had is lost
    // by starting empty.
    EXPECT_EQ(ReadText(folder / "preferences.json.corrupt"), "{\"name\":");
}

// What a store holds after a change, a save and a reopen.
struct PreferenceChange
{
    const char* name;
    std::function<void(PreferenceStore&)> change;
    std::function<void(const PreferenceStore&)> check;
};
// GoogleTest finds this by argument lookup and prints the case name in its messages; without it
// the struct would be shown as raw bytes.
void PrintTo(const PreferenceChange& c, std::ostream* out)
{
    *out << c.name;
}

class PreferenceChangeIsWritten : public PreferenceStoreTest,
                                  public ::testing::WithParamInterface<PreferenceChange>
{
};

TEST_P(PreferenceChangeIsWritten, AndReadByTheNextRun)
{
    const auto file = folder / "preferences.json";
    {
        PreferenceStore store(file);
        store.SetString("name", "Ann");
        store.SetFloat("volume", 1.0f);
        // The first save puts both keys on disk, so the second has to notice the change and
        // replace an existing file. A store that missed the change would leave "Ann" and 1.0 for
        // the check to find.
        ASSERT_TRUE(store.Save());
        GetParam().change(store);
        ASSERT_TRUE(store.Save());
    }
    GetParam().check(PreferenceStore(file));
}

INSTANTIATE_TEST_SUITE_P(
    Table, PreferenceChangeIsWritten,
    ::testing::Values(
        PreferenceChange{"DeletedKey", [](PreferenceStore& s) { s.DeleteKey("name"); },
                         [](const PreferenceStore& s)
                         {
                             EXPECT_FALSE(s.HasKey("name"));
                             EXPECT_TRUE(s.HasKey("volume"));
                         }},
        PreferenceChange{"EveryKeyDeleted", [](PreferenceStore& s) { s.DeleteAll(); },
                         [](const PreferenceStore& s)
                         {
                             EXPECT_FALSE(s.HasKey("name"));
                             EXPECT_FALSE(s.HasKey("volume"));
                         }},
        PreferenceChange{"ChangedValue", [](PreferenceStore& s) { s.SetString("name", "Bo"); },
                         [](const PreferenceStore& s) { EXPECT_EQ(s.GetString("name"), "Bo"); }},
        // JSON calls 1.0 and 1 equal; the integer must still replace the float.
        PreferenceChange{"FloatReplacedByAnEqualInteger", [](PreferenceStore& s) { s.SetInt("volume", 1); },
                         [](const PreferenceStore& s) { EXPECT_EQ(s.GetInt("volume", -1), 1); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PreferenceStoreTest, AFailedWriteIsReportedAndTheChangeIsWrittenByTheNextSave)
{
    Orchardine::SaveTests::PowerCutFileSystem disk;
    PreferenceStore store("/data/preferences.json", disk);
    store.SetString("name", "Ann");
    disk.Fail(Orchardine::SaveTests::PowerCutFileSystem::Call::Write, ENOSPC);
    // The failure hits the temporary file, so the real path is never created.
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(log.Contains("[Preferences]: Failed to write '/data/preferences.json': Cannot write "
                             "'/data/preferences.json.tmp': No space left on device"));
    EXPECT_FALSE(disk.Contents("/data/preferences.json"));

    // No setter runs in between: the failed save must leave the change marked as unwritten, or
    // this call would have nothing to write. It also shows that the simulated fault strikes once
    // and is then used up.
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(PreferenceStore("/data/preferences.json", disk).GetString("name"), "Ann");
}

class PreferenceFileNotAnObject : public PreferenceStoreTest,
                                  public ::testing::WithParamInterface<const char*>
{
};

TEST_P(PreferenceFileNotAnObject, IsMovedAsideAndTheStoreStartsEmpty)
{
    const auto file = folder / "preferences.json";
    WriteText(file, GetParam());
    PreferenceStore store(file);
    // Guards against an array being read as if its positions were keys, with "name" found under
    // "0".
    EXPECT_FALSE(store.HasKey("0"));
    EXPECT_EQ(store.GetString("name", "none"), "none");
    EXPECT_TRUE(log.Contains("[Preferences]: Failed to read '" + file.string() + "': not a JSON object"));
    EXPECT_EQ(ReadText(folder / "preferences.json.corrupt"), GetParam());

    // Once the bad file is out of the way the store is fully usable, and its next save creates a
    // proper file at the old path.
    store.SetString("name", "Ann");
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(PreferenceStore(file).GetString("name"), "Ann");
}

// Each text is valid JSON, so parsing succeeds and only the check for an object at the top level
// can turn it down.
INSTANTIATE_TEST_SUITE_P(Table, PreferenceFileNotAnObject,
                         ::testing::Values("[\"name\",\"Ann\"]", "5", "\"text\"", "null", "true"));

TEST_F(PreferenceStoreTest, AFileThatCannotBeReadIsKeptAndNotWrittenOver)
{
    Orchardine::SaveTests::PowerCutFileSystem disk;
    disk.PutDurable("/data/preferences.json", "{\"user_local_id_v1\":\"abc\"}");
    // Unlike a damaged file, one that cannot be opened may hold good data, so the store must
    // neither move it aside nor replace it.
    disk.Fail(Orchardine::SaveTests::PowerCutFileSystem::Call::OpenRead, EACCES);
    PreferenceStore store("/data/preferences.json", disk);
    EXPECT_FALSE(store.HasKey("user_local_id_v1"));
    EXPECT_TRUE(log.Contains("[Preferences]: Failed to read '/data/preferences.json': Cannot open "
                             "'/data/preferences.json': Permission denied"));
    store.SetString("user_local_id_v1", "new");
    // No write fault was set, so the refusal comes from the store itself, which did not see what
    // it would overwrite.
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(disk.Contents("/data/preferences.json"), "{\"user_local_id_v1\":\"abc\"}");
    // Exactly one name is left, so neither a ".corrupt" nor a ".tmp" file was made.
    EXPECT_THAT(disk.Names(), ::testing::ElementsAre("preferences.json"));
}

TEST(DataFolderLockHold, IsExclusiveUntilReleased)
{
    TempDir root;
    // Neither level exists yet; acquiring the lock creates both.
    const auto folder = root / "data" / "deep";
    std::string error;
    auto first = DataFolderLock::Acquire(folder, error);
    ASSERT_TRUE(first) << error;
    // The second attempt comes from the same process, so the lock has to conflict even there. The
    // process number in the message is therefore this test's own.
    EXPECT_FALSE(DataFolderLock::Acquire(folder, error));
    EXPECT_EQ(error, "the data folder '" + folder.string() +
                         "' is in use by another copy of the game (process " + std::to_string(getpid()) +
                         ")");
    first.reset();
    // The lock returned here is a temporary and is released at the end of the statement.
    EXPECT_TRUE(DataFolderLock::Acquire(folder, error)) << error;

    // A plain file stands where the folder should be, which gives a different error from a lock
    // that is already held.
    WriteText(root / "file", "x");
    EXPECT_FALSE(DataFolderLock::Acquire(root / "file", error));
    EXPECT_THAT(error, ::testing::StartsWith("cannot use the data folder '"));
}

TEST(ThreadPoolRun, RunsEveryItemAndFinishesTheQueueBeforeStopping)
{
    std::atomic<int> done{0};
    std::set<std::thread::id> threads;
    std::mutex mutex;
    {
        // The pool is declared after the counter, set and mutex its items use, and in an inner
        // scope, so its threads are gone before that state is read without a lock or destroyed.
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
        // Returns only when the running items have finished too, not just when the queue is empty;
        // otherwise the count could still be below 30.
        pool.WaitIdle();
        EXPECT_EQ(done.load(), 30);
        // Nothing waits for this second batch, so the pool's destructor has to run it: 30 + 30 =
        // 60.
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
    // With a single worker, the second item can only run if the same thread outlives the
    // exception. One that escaped a thread would end the whole program.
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
    // A plain vector without a lock is enough, as each item runs on this thread.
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
    // The exception is caught and logged inside Enqueue; if it reached the caller, this test would
    // fail here.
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
    // User is reached through static calls, so a custom id or store left behind would leak into
    // the next test.
    void TearDown() override
    {
        User::ClearCustomId();
        User::SetPreferenceStore(nullptr);
    }
    TempDir folder;
    // Must follow `folder`, which its initialiser uses; members are also destroyed in reverse
    // order, so the folder outlasts this pointer.
    std::shared_ptr<PreferenceStore> store = std::make_shared<PreferenceStore>(folder / "preferences.json");
};

TEST_F(UserTest, LocalIdIsCreatedOnceAndWrittenAtOnce)
{
    const std::string id = User::LocalId();
    EXPECT_THAT(id, ::testing::MatchesRegex("[0-9a-f]{32}"));
    EXPECT_EQ(User::LocalId(), id);
    // The test never calls Save: creating the id must write the file by itself, or a crash could
    // lose it.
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
    // A standard random UUID has one digit that is always 4 and one limited to 8, 9, a or b.
    // Asking for more than 4 different values in 64 ids rules out both, while 16 equally likely
    // digits practically never show so few.
    for (size_t digit = 0; digit < seen.size(); ++digit)
        EXPECT_GT(seen[digit].size(), 4u) << "digit " << digit;
}

TEST_F(UserTest, EmptyStoredIdIsReplaced)
{
    // An empty string counts as no id, even though the key exists.
    store->SetString(User::LOCAL_ID_KEY, "");
    EXPECT_THAT(User::LocalId(), ::testing::MatchesRegex("[0-9a-f]{32}"));
}

TEST_F(UserTest, CustomIdIsTrimmedAndWinsOverTheLocalOne)
{
    EXPECT_FALSE(User::HasCustomId());
    EXPECT_EQ(User::GetId(), User::LocalId());
    // Trimming leaves nothing, so no custom id is set and the local one stays in use.
    User::SetCustomId("   ");
    EXPECT_FALSE(User::HasCustomId());
    User::SetCustomId("  player42 \n");
    EXPECT_EQ(User::CustomId(), "player42");
    EXPECT_EQ(User::GetId(), "player42");
    User::SetCustomId(" ");
    EXPECT_EQ(User::GetId(), "player42") << "a blank id changes nothing";
}
