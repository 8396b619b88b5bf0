/*
 * Runs the save manager on real files in a temporary folder with a pool of four threads, and in
 * the second half with a scripted cloud. Tests take objects, change them, mark the files dirty and
 * save on the calling thread or through the pool, then read the result with a fresh back end
 * instead of trusting the manager's memory. The saveCount on disk is the main evidence, as a
 * stamped save raises it by one. The cloud tests set up copies with chosen counts, hold answers
 * back or make transfers fail, and check which copy wins, what is queued for upload and what a
 * late answer must leave alone.
 */
#include "core/save/DefaultSaveWrapper.h"
#include "core/save/SaveManager.h"
#include "core/save/SimpleSave.h"
#include "platform/core/LogCapture.h"
#include "platform/storage/ThreadPool.h"
#include "SaveFiles.h"
#include "ScriptedCloud.h"
#include "TestSaveTypes.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

using namespace Orchardine;
using namespace Orchardine::SaveTests;
using Orchardine::Platform::LogCapture;
using Orchardine::Platform::LogLevel;
using Orchardine::Testing::TempDir;

namespace
{
// The file back end with a watch on how many writes of one file run at the same moment.
class WatchedWrapper : public ISaveWrapper
{
public:
    explicit WatchedWrapper(std::filesystem::path folder) : inner(std::move(folder)) {}

    void Init() override { inner.Init(); }
    std::shared_ptr<SaveFile> Load(const std::string& fileName) override { return inner.Load(fileName); }
    bool SaveRaw(const std::string& fileName, const std::string& json) override
    {
        // The incremented value includes this call, so 2 means that another write is in progress.
        int now = ++inside;
        int seen = mostAtOnce.load();
        // Raises the recorded maximum without a lock. When the exchange fails, seen is refreshed
        // with the current value, so the loop ends once this call has stored its number or another
        // thread has stored one at least as large.
        while (now > seen && !mostAtOnce.compare_exchange_weak(seen, now))
        {
        }
        // Stretches the time spent inside, so that writes which are not kept apart would almost
        // surely be caught overlapping.
        std::this_thread::sleep_for(std::chrono::microseconds(300));
        bool ok = inner.SaveRaw(fileName, json);
        --inside;
        ++writes;
        return ok;
    }
    void Delete(const std::string& fileName) override { inner.Delete(fileName); }
    bool UseThreads() const override { return true; }
    // The configuration stops here and is not passed on to the inner back end.
    void Configure(const SaveWrapperConfig&) override {}
    std::string KeepUnreadable(const std::string& fileName, const std::string& text) override
    {
        return inner.KeepUnreadable(fileName, text);
    }

    DefaultSaveWrapper inner;
    // Atomic because SaveRaw runs on pool threads while the test thread reads the counters.
    std::atomic<int> inside{0};
    std::atomic<int> mostAtOnce{0};
    std::atomic<int> writes{0};
};

class SaveManagerTest : public ::testing::Test
{
protected:
    void SetUp() override { Platform::Log::SetConsoleEnabled(false); }
    void TearDown() override { Platform::Log::SetConsoleEnabled(true); }

    std::filesystem::path File(const std::string& name) const { return folder / name; }

    // Loads the store; true when it reported completion.
    bool Init(SaveManager& target, std::vector<std::string> namedFiles = {})
    {
        bool completed = false;
        target.Init("save", namedFiles, [&] { completed = true; });
        return completed;
    }

    // The saveCount of the file on disk, read by a fresh back end.
    int CountOnDisk(const std::string& name = "save")
    {
        // A separate back end takes the count from the file itself, so a stamp that exists only in
        // the manager's memory is not mistaken for a written one.
        DefaultSaveWrapper reader(folder.Path());
        reader.Init();
        return reader.Load(name)->SaveCount();
    }

    // The order of these members matters. They are destroyed from last to first, so the manager
    // goes before the pool it points to, and the folder is removed after everything that may still
    // write into it.
    TempDir folder;
    Platform::ThreadPool pool{4};
    std::shared_ptr<WatchedWrapper> wrapper = std::make_shared<WatchedWrapper>(folder.Path());
    SaveManager manager{wrapper, &pool};
    LogCapture log;
};
} // namespace

TEST_F(SaveManagerTest, FirstRunWritesNothingUntilAChangeIsMarkedAndSaved)
{
    ASSERT_TRUE(Init(manager));
    EXPECT_TRUE(manager.IsSaveLoaded());
    auto level = manager.GetSaveObject<LevelRecord>("level");
    ASSERT_TRUE(level);
    EXPECT_EQ(level->LastPlayerLevelIndex, -1);
    // Asking for an object doesn't mark the file dirty, so an unforced save has nothing to write.
    manager.Save(false, false);
    EXPECT_FALSE(Exists(File("save.save")));

    level->MaxReachedLevelIndex = 6;
    // Assigning to a field is invisible to the manager; without this mark the next save would skip
    // the file.
    manager.MarkAllAsDirty();
    manager.Save(false, false);
    EXPECT_EQ(log.Count(LogLevel::Info, "[Save Manager]: Saved 'save'."), 1);
    EXPECT_EQ(CountOnDisk(), 1);

    // A second manager on the same folder stands for the next start of the game.
    SaveManager reopened(std::make_shared<DefaultSaveWrapper>(folder.Path()), &pool);
    Init(reopened);
    EXPECT_EQ(reopened.GetSaveObject<LevelRecord>("level")->MaxReachedLevelIndex, 6);
}

TEST_F(SaveManagerTest, ForcedSaveStampsEveryLoadedFile)
{
    Init(manager);
    manager.GetSaveObjectFromFile<SimpleIntSave>("progress", "stars")->SetValue(3);
    // The first argument forces the write, the second chooses the pool. Nothing is marked dirty
    // here, yet both files are written twice and reach a count of 2.
    manager.Save(true, false);
    manager.Save(true, false);
    EXPECT_EQ(CountOnDisk("save"), 2);
    EXPECT_EQ(CountOnDisk("progress"), 2);
    EXPECT_EQ(manager.GetFile("progress")->SaveCount(), 2);
}

TEST_F(SaveManagerTest, BeforeInitNothingIsHandedOutOrWritten)
{
    EXPECT_EQ(manager.GetSaveObject<LevelRecord>("level"), nullptr);
    EXPECT_EQ(manager.GetSaveObject<LevelRecord>(), nullptr);
    EXPECT_EQ(manager.GetFile("save"), nullptr);
    manager.MarkAllAsDirty();
    manager.Save(true, false);
    // Five calls were made but three messages are expected, so the number also fixes that not
    // every call logs this error.
    EXPECT_EQ(log.Count(LogLevel::Error, "[Save Manager]: Not initialized."), 3);
    EXPECT_FALSE(Exists(File("save.save")));
}

TEST_F(SaveManagerTest, KeyOfATypeComesFromTheMapTheKeyConstantOrTheFullName)
{
    Init(manager);
    manager.GetSaveObject<LevelRecord>()->RealLevelIndex = 1;
    manager.GetSaveObject<SecretRecord>()->SetHidden(2);
    // The registration is global, so it is removed again after use; left in place, it would change
    // the key of this type for other tests.
    SaveKeyMap::Register<SimpleFloatSave>("volume");
    manager.GetSaveObject<SimpleFloatSave>()->SetValue(0.5f);
    SaveKeyMap::Remove(typeid(SimpleFloatSave));

    std::vector<std::string> keys;
    for (const auto& container : manager.GetFile("save")->Containers())
        keys.push_back(container->Key());
    // Containers stand in the order of the first request. The type name is the fallback for
    // LevelRecord, "secret" belongs to SecretRecord, and "volume" was registered above.
    EXPECT_THAT(keys, ::testing::ElementsAre("Orchardine.SaveTests.LevelRecord", "secret", "volume"));
}

TEST_F(SaveManagerTest, ThreadedWritesOfOneFileNeverOverlapAndTheNewestVersionStays)
{
    Init(manager);
    auto stars = manager.GetSaveObject<SimpleIntSave>("stars");
    // Queues saves faster than the slowed writes can finish, so several versions of one file are
    // waiting at once.
    for (int i = 1; i <= 40; ++i)
    {
        stars->SetValue(i);
        manager.MarkAllAsDirty();
        manager.Save(false, true);
    }
    // Needed before the counters and the file are read, as writes may still be running in the
    // pool.
    manager.WaitForWrites();
    EXPECT_EQ(wrapper->mostAtOnce.load(), 1);
    // The number of writes is left open; what counts is that the last version reaches the disk.
    EXPECT_GE(wrapper->writes.load(), 1);
    EXPECT_EQ(CountOnDisk(), 40) << "a write queued earlier must not replace a newer version";

    // A write on the main thread waits for the file's lock too, and stays the newest.
    stars->SetValue(99);
    manager.MarkAllAsDirty();
    manager.Save(false, true);
    manager.MarkAllAsDirty();
    // Saved on this thread while the write before it may still be queued. The two saves take the
    // count from 40 to 42; had the earlier one landed last, the file would show 41.
    manager.Save(false, false);
    manager.WaitForWrites();
    EXPECT_EQ(wrapper->mostAtOnce.load(), 1);
    EXPECT_EQ(CountOnDisk(), 42);
}

TEST_F(SaveManagerTest, UnreadableContainerTextIsKeptInALoadableSideFile)
{
    const std::string bad = "{\"MaxReachedLevelIndex\":[]}";
    // Dump turns the bad text into a quoted and escaped JSON string, so the outer file stays valid
    // and the damage is confined to one container.
    WriteText(File("save.save"),
              "{\"containers\":[{\"key\":\"level\",\"json\":" + SaveJson::Dump(bad) +
                  "},{\"key\":\"stars\",\"json\":\"{\\\"value\\\":4}\"}],\"saveCount\":6}");
    Init(manager);
    auto level = manager.GetSaveObject<LevelRecord>("level");
    ASSERT_TRUE(level);
    EXPECT_EQ(level->MaxReachedLevelIndex, 0);
    EXPECT_TRUE(log.Contains("[Save Manager]: Could not read 'level' as Orchardine.SaveTests.LevelRecord: "
                             "MaxReachedLevelIndex: expected an integer, found an array"));
    EXPECT_TRUE(
        log.Contains("[Save Manager]: The unreadable text of 'level' is kept in 'save.save.corrupt'."));

    // This save replaces the bad text in the main file, so from here on the side file is the one
    // place that still has it.
    level->MaxReachedLevelIndex = 2;
    manager.MarkAllAsDirty();
    manager.Save(false, false);

    // The side file is a save file of its own: renamed, it loads with the original text.
    std::filesystem::rename(File("save.save.corrupt"), File("recovered.save"));
    auto recovered = wrapper->Load("recovered");
    ASSERT_EQ(recovered->Containers().size(), 1u);
    EXPECT_EQ(recovered->Containers()[0]->Key(), "level");
    EXPECT_EQ(recovered->Containers()[0]->Json(), bad);
    // The side file carries the count of the file it came from, not a new stamp, and holds the
    // unreadable container alone: "stars" was fine and is left out.
    EXPECT_EQ(recovered->SaveCount(), 6);
}

TEST_F(SaveManagerTest, CopyOfTheDefaultFileIsIndependentAndKeepsPendingChanges)
{
    Init(manager);
    auto stars = manager.GetSaveObject<SimpleIntSave>("stars");
    stars->SetValue(5);
    manager.MarkAllAsDirty();
    auto copy = manager.GetDefaultFileCopy();
    ASSERT_TRUE(copy);
    // Nothing has been written yet, so the 5 can only come from the pending change in memory.
    EXPECT_EQ(copy->GetSaveObject<SimpleIntSave>("stars")->Value(), 5);
    EXPECT_NE(copy->GetSaveObject<SimpleIntSave>("stars"), stars);
    // If copying cleared the flag, the next unforced save would skip the file and the change would
    // be lost.
    EXPECT_TRUE(manager.GetFile("save")->IsDirty()) << "the change is still to be written";
    manager.Save(false, false);
    // One save, one stamp: making the copy added nothing to the count.
    EXPECT_EQ(CountOnDisk(), 1);

    stars->SetValue(6); // not marked: the copy comes from disk
    EXPECT_EQ(manager.GetDefaultFileCopy()->GetSaveObject<SimpleIntSave>("stars")->Value(), 5);
}

TEST_F(SaveManagerTest, PresetsAndCustomWritesAreNotStamped)
{
    Init(manager);
    manager.GetSaveObject<SimpleIntSave>("stars")->SetValue(8);
    // The folders "presets" and "deep" don't exist yet and are created on the way.
    ASSERT_TRUE(manager.PresetsSave((folder / "presets" / "deep" / "eight.json").string()));
    auto preset = ReadText(File("presets/deep/eight.json"));
    ASSERT_TRUE(preset);
    EXPECT_THAT(*preset, ::testing::HasSubstr("{\"key\":\"stars\",\"json\":\"{\\\"value\\\":8}\"}"));
    // With a count of 0, a preset loses to any stamped save when the two are compared.
    EXPECT_THAT(*preset, ::testing::EndsWith("\"lastSavedUnix\":0,\"saveCount\":0}"));

    manager.SaveCustom(*manager.GetFile("save"), std::string("backup"));
    // The backup goes to a file of its own name and is not stamped either, though it holds the
    // current value 8.
    EXPECT_EQ(CountOnDisk("backup"), 0);
    EXPECT_EQ(wrapper->Load("backup")->GetSaveObject<SimpleIntSave>("stars")->Value(), 8);
}

TEST_F(SaveManagerTest, DeletedFilesAreForgottenWhileHandedOutObjectsKeepWorking)
{
    Init(manager);
    auto stars = manager.GetSaveObject<SimpleIntSave>("stars");
    manager.GetSaveObjectFromFile<SimpleIntSave>("progress", "x");
    // The writes may still be waiting in the pool when DeleteFile is called, so a write queued
    // earlier must not bring the file back.
    manager.Save(true, true);
    manager.DeleteFile("progress");
    EXPECT_FALSE(Exists(File("progress.save")));
    // Asking again gives an empty file rather than the old contents.
    EXPECT_TRUE(manager.GetFile("progress")->Containers().empty());

    manager.DeleteDefaultFile();
    EXPECT_FALSE(Exists(File("save.save")));
    stars->SetValue(3);
    // The default file keeps its objects in memory after deletion, so code that holds one still
    // shares it with the manager.
    EXPECT_EQ(manager.GetSaveObject<SimpleIntSave>("stars"), stars);
    manager.MarkAllAsDirty();
    manager.Save(false, false);
    EXPECT_FALSE(Exists(File("save.save"))) << "not written again until the next start";
}

// ---- with a cloud back end ----

namespace
{
class SaveManagerCloudTest : public SaveManagerTest
{
protected:
    void SetUp() override
    {
        SaveManagerTest::SetUp();
        // Set before any test calls Init, because the files are compared with the cloud during
        // loading. Setting the handler also initialises the cloud, once.
        manager.SetCloudHandler(cloud);
    }

    // Local files and cloud copies use this same text. The value of "stars" shows which copy is in
    // use, and the count decides which one wins.
    static std::string CloudText(int stars, int count)
    {
        return "{\"containers\":[{\"key\":\"stars\",\"json\":\"{\\\"value\\\":" + std::to_string(stars) +
               "}\"}],\"lastSavedUnix\":1700000000,\"saveCount\":" + std::to_string(count) + "}";
    }
    void PutLocal(const std::string& name, int stars, int count)
    {
        WriteText(File(name + ".save"), CloudText(stars, count));
    }
    // The time goes only into the metadata beside the text; a test passes its own to set time
    // against count.
    void PutCloud(const std::string& name, int stars, int count, std::int64_t time = 1700000000)
    {
        cloud->copies[name] = {CloudText(stars, count), {time, count}};
    }

    std::shared_ptr<ScriptedCloud> cloud = std::make_shared<ScriptedCloud>();
};
} // namespace

TEST_F(SaveManagerCloudTest, NewerCloudCopyReplacesTheLocalFileOnDiskWithoutANewStamp)
{
    EXPECT_EQ(cloud->inits, 1);
    PutCloud("save", 40, 40);
    ASSERT_TRUE(Init(manager));
    EXPECT_EQ(manager.GetSaveObject<SimpleIntSave>("stars")->Value(), 40);
    EXPECT_EQ(log.Count(LogLevel::Info, "[Save Manager]: Loaded cloud save (cloud was newer)"), 1);
    // Still 40 and not 41: the cloud text is put on disk without being stamped again.
    EXPECT_EQ(CountOnDisk(), 40);
    EXPECT_TRUE(manager.PendingCloudSync().empty());
}

TEST_F(SaveManagerCloudTest, LocalCopyWinsOnCountAndIsUploadedAfterLoading)
{
    PutLocal("save", 12, 12);
    // The cloud time is far later, but its count of 11 is below the local 12, and time matters
    // only when counts are equal.
    PutCloud("save", 11, 11, 1800000000);
    ASSERT_TRUE(Init(manager));
    EXPECT_EQ(manager.GetSaveObject<SimpleIntSave>("stars")->Value(), 12);
    EXPECT_EQ(log.Count(LogLevel::Info, "[Save Manager]: Kept local save (local was newer)"), 1);
    // Loading merely queues the file; the upload waits for SyncPendingToCloud.
    EXPECT_THAT(manager.PendingCloudSync(), ::testing::ElementsAre("save"));

    manager.SyncPendingToCloud();
    EXPECT_THAT(cloud->uploads, ::testing::ElementsAre("save"));
    EXPECT_EQ(cloud->copies["save"].metadata.saveCount, 12);
    EXPECT_TRUE(manager.PendingCloudSync().empty());
}

TEST_F(SaveManagerCloudTest, WrittenFilesAreQueuedAndAFailedUploadIsQueuedAgain)
{
    ASSERT_TRUE(Init(manager)); // no cloud copy: NoConflict, queued
    // Empties the queue left by loading, so the entry checked below comes from the save.
    manager.SyncPendingToCloud();
    manager.MarkAllAsDirty();
    manager.Save(false, false);
    EXPECT_THAT(manager.PendingCloudSync(), ::testing::ElementsAre("save"));
    cloud->failUploads = true;
    manager.SyncPendingToCloud();
    // The failed file goes back into the queue, so the next sync tries it again without another
    // save.
    EXPECT_THAT(manager.PendingCloudSync(), ::testing::ElementsAre("save"));
    cloud->failUploads = false;
    manager.SyncPendingToCloud();
    EXPECT_TRUE(manager.PendingCloudSync().empty());
    EXPECT_EQ(cloud->copies["save"].metadata.saveCount, 1);

    manager.DeleteDefaultFile();
    // Deleting the default file also deletes its cloud copy.
    EXPECT_THAT(cloud->deletes, ::testing::ElementsAre("save"));
}

TEST_F(SaveManagerCloudTest, NamedFilesAreReconciledBeforeTheStoreIsLoaded)
{
    PutLocal("progress", 1, 1);
    PutCloud("progress", 9, 9);
    // Holds back the answer for this file, which keeps the store from loading until
    // AnswerDeferred.
    cloud->deferredFiles = {"progress"};
    EXPECT_FALSE(Init(manager, {"progress"}));
    EXPECT_FALSE(manager.IsSaveLoaded());
    cloud->AnswerDeferred();
    EXPECT_TRUE(manager.IsSaveLoaded());
    // The cloud's 9 has to be on disk before the store loads, or an object could be created from
    // the local 1.
    EXPECT_EQ(manager.GetSaveObjectFromFile<SimpleIntSave>("progress", "stars")->Value(), 9);
    EXPECT_EQ(log.Count(LogLevel::Info, "[Save Manager]: Loaded cloud save for 'progress' (cloud was newer)"),
              1);
    EXPECT_EQ(CountOnDisk("progress"), 9);
}

TEST_F(SaveManagerCloudTest, AnswersAfterAForcedCompletionAreDiscarded)
{
    PutLocal("save", 2, 2);
    PutCloud("save", 50, 50);
    cloud->deferAll = true;
    Init(manager);
    // Ends the wait and loads what is on disk, the local copy with the value 2.
    manager.ForceCompleteInit();
    EXPECT_EQ(log.Count(LogLevel::Warning,
                        "[Save Manager]: Init forcibly completed — cloud sync may not have finished."),
              1);
    auto stars = manager.GetSaveObject<SimpleIntSave>("stars");
    EXPECT_EQ(stars->Value(), 2);

    // The cloud's count of 50 would win against 2, but objects have been handed out by now.
    // Swapping the file would leave their holders changing data that is no longer saved.
    cloud->AnswerDeferred();
    EXPECT_EQ(log.Count(LogLevel::Info,
                        "[Save Manager]: Cloud sync completed after init timeout — result discarded "
                        "to avoid overwriting in-use data."),
              1);
    // The same object as before, so changes made through it still reach the file.
    EXPECT_EQ(manager.GetSaveObject<SimpleIntSave>("stars"), stars);
    EXPECT_EQ(CountOnDisk(), 2);
}

TEST_F(SaveManagerCloudTest, NamedFileAnswersAfterAForcedCompletionAreDiscardedToo)
{
    PutLocal("progress", 1, 1);
    PutCloud("progress", 9, 9);
    cloud->deferredFiles = {"progress"};
    Init(manager, {"progress"});
    manager.ForceCompleteInit();
    // Taken before the late answer arrives, so the comparison below would notice if the file had
    // been replaced.
    auto held = manager.GetSaveObjectFromFile<SimpleIntSave>("progress", "stars");
    EXPECT_EQ(held->Value(), 1);

    cloud->AnswerDeferred();
    EXPECT_TRUE(log.Contains("[Save Manager]: Cloud sync for 'progress' completed after init timeout"));
    EXPECT_EQ(manager.GetSaveObjectFromFile<SimpleIntSave>("progress", "stars"), held);
    EXPECT_EQ(CountOnDisk("progress"), 1);
}

// A reinstall on a flaky network: a download that fails must not let a fresh local file replace the
// cloud copy, neither at once nor after later writes.
TEST_F(SaveManagerCloudTest, AFailedDownloadUploadsNothingUntilASyncSucceeds)
{
    PutCloud("save", 40, 40);
    cloud->failDownloads = true;
    ASSERT_TRUE(Init(manager));
    EXPECT_EQ(log.Count(LogLevel::Info, "[Save Manager]: Cloud sync skipped or failed, using local"), 1);
    // A file whose comparison with the cloud failed is listed here, and its uploads are held back
    // while it is.
    EXPECT_THAT(manager.UnsyncedFiles(), ::testing::ElementsAre("save"));
    manager.GetSaveObject<SimpleIntSave>("stars")->SetValue(1);
    manager.MarkAllAsDirty();
    manager.Save(false, false);
    // Tries the comparison again first; the download still fails, so nothing is sent and the cloud
    // keeps its count of 40.
    manager.SyncPendingToCloud();
    EXPECT_TRUE(cloud->uploads.empty());
    EXPECT_EQ(cloud->copies["save"].metadata.saveCount, 40);

    // Reachable again, the cloud copy is still newer: it is neither replaced nor swapped in under the
    // running game, and later writes are not uploaded either.
    cloud->failDownloads = false;
    manager.SyncPendingToCloud();
    EXPECT_TRUE(log.Contains("[Save Manager]: The cloud copy of 'save' is newer than the one in use"));
    manager.MarkAllAsDirty();
    manager.Save(false, false);
    manager.SyncPendingToCloud();
    EXPECT_TRUE(cloud->uploads.empty());
    // One download during loading, one in the first sync and one in the second. The third sync
    // makes none, because the file is already known to be behind.
    EXPECT_EQ(cloud->downloads.size(), 3u) << "once the cloud is known to be ahead, not reconciled again";
    // Local saving carries on regardless: two saves, count 2.
    EXPECT_EQ(CountOnDisk(), 2);
}

TEST_F(SaveManagerCloudTest, AFileWithoutACloudCopyIsUploadedOnceASyncSucceeds)
{
    cloud->failDownloads = true;
    ASSERT_TRUE(Init(manager));
    manager.MarkAllAsDirty();
    manager.Save(false, false);
    manager.SyncPendingToCloud(); // reconciled again, failing again
    EXPECT_TRUE(cloud->uploads.empty());

    cloud->failDownloads = false;
    manager.SyncPendingToCloud();
    EXPECT_EQ(
        log.Count(LogLevel::Info, "[Save Manager]: Cloud sync of 'save' succeeded; its uploads resume."), 1);
    // The sync that finds no cloud copy also uploads the file in the same call, without waiting
    // for another save.
    EXPECT_THAT(cloud->uploads, ::testing::ElementsAre("save"));
    EXPECT_EQ(cloud->copies["save"].metadata.saveCount, 1);
    EXPECT_TRUE(manager.UnsyncedFiles().empty());
}

TEST_F(SaveManagerCloudTest, AfterAForcedCompletionNothingIsUploadedWhileTheSyncIsOpen)
{
    cloud->deferAll = true;
    Init(manager);
    manager.ForceCompleteInit();
    manager.MarkAllAsDirty();
    manager.Save(false, false);
    // The request made during loading is still unanswered, so the file is neither uploaded nor
    // asked for again.
    manager.SyncPendingToCloud();
    EXPECT_TRUE(cloud->uploads.empty());
    EXPECT_EQ(cloud->downloads.size(), 1u) << "no second request while the first is open";

    cloud->AnswerDeferred(); // no cloud copy, but the answer comes too late to count
    EXPECT_TRUE(cloud->uploads.empty());
    cloud->deferAll = false;
    // A new request is allowed now that the old one is closed. It finds no cloud copy, and that
    // timely answer lifts the hold on uploads.
    manager.SyncPendingToCloud();
    EXPECT_THAT(cloud->uploads, ::testing::ElementsAre("save"));
}
