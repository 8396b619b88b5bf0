/*
 * Runs whole devices against the real back end and checks which copy of a save survives. A test
 * seeds the cloud straight through the store, may put a file on the device's disk, then loads and
 * uploads. Loading settles which copy the device uses, and the back end judges each upload again
 * by its own rule. Results are read from the device, its disk, the store and the log.
 */
#include "CloudBackEnd.h"
#include "CloudDevice.h"
#include "platform/core/LogCapture.h"

#include <gmock/gmock.h>

using namespace Orchardine;
using namespace Orchardine::Testing;
using Orchardine::Platform::LogCapture;
using Orchardine::Platform::LogLevel;

namespace
{
// A player's devices against the real back end on one engine.
class CloudSyncTest : public ::testing::TestWithParam<StoreEngine>
{
protected:
    void SetUp() override
    {
        Platform::Log::SetConsoleEnabled(false);
        store = MakeStore(GetParam(), folder.Path());
        ASSERT_NE(store, nullptr);
        backEnd = std::make_unique<CloudBackEnd>(*store);
    }
    void TearDown() override { Platform::Log::SetConsoleEnabled(true); }

    // The stamp is written twice, inside the save text and beside it as metadata, and both must
    // agree.
    void PutCloud(int stars, int count, std::int64_t time = 1700000000)
    {
        store->Put(player, "save", {CloudDevice::SaveText(stars, count, time), {time, count}});
    }
    int CloudCount() { return store->Get(player, "save").value_or(Cloud::StoredSave{}).metadata.saveCount; }

    TempDir folder;
    std::unique_ptr<Cloud::ICloudStore> store;
    std::unique_ptr<CloudBackEnd> backEnd;
    std::string player = NewUserId();
    LogCapture log;
};
} // namespace

TEST_P(CloudSyncTest, ACountOfFortyInTheCloudWinsOnANewDeviceAndTheNextSaveWritesOnTop)
{
    PutCloud(40, 40);
    CloudDevice device(backEnd->Url(), player);
    ASSERT_TRUE(device.Load());
    EXPECT_EQ(device.Stars(), 40);
    EXPECT_EQ(log.Count(LogLevel::Info, "[Save Manager]: Loaded cloud save (cloud was newer)"), 1);
    // A new stamp would make this 41 and let an unchanged copy pass for newer than the cloud's 40.
    EXPECT_EQ(device.OnDisk()->SaveCount(), 40) << "written to disk without a new stamp";

    ASSERT_TRUE(device.Play(41));
    EXPECT_EQ(device.OnDisk()->SaveCount(), 41);
    EXPECT_EQ(CloudCount(), 41);
    EXPECT_EQ(log.Count(LogLevel::Info, "[Cloud Save]: Uploaded 'save' to cloud successfully"), 1);
}

TEST_P(CloudSyncTest, LocalTwelveBeatsCloudElevenWithALaterTime)
{
    // The cloud's time is 100,000,000 seconds later, yet 11 is below 12 and the count is compared
    // first.
    PutCloud(11, 11, 1800000000);
    CloudDevice device(backEnd->Url(), player);
    device.PutLocal(CloudDevice::SaveText(12, 12));
    ASSERT_TRUE(device.Load());
    EXPECT_EQ(device.Stars(), 12);
    EXPECT_EQ(log.Count(LogLevel::Info, "[Save Manager]: Kept local save (local was newer)"), 1);
    // No new save is needed: keeping the local file at load left it waiting for upload.
    ASSERT_TRUE(device.Upload());
    EXPECT_EQ(CloudCount(), 12);
}

TEST_P(CloudSyncTest, EqualStampsKeepTheLocalFileAndTheCloudCopy)
{
    PutCloud(7, 20);
    CloudDevice device(backEnd->Url(), player);
    // Both stamps are equal, so the differing stars, 7 and 8, show which copy was kept.
    device.PutLocal(CloudDevice::SaveText(8, 20));
    ASSERT_TRUE(device.Load());
    EXPECT_EQ(device.Stars(), 8);
    EXPECT_TRUE(log.Contains("[Cloud Save]: Local save 'save' is newer. Local: SaveFileMetadata(count=20"));
    // True means only that every request was answered, so a refused upload passes here too.
    ASSERT_TRUE(device.Upload());
    EXPECT_TRUE(log.Contains("[Cloud Save]: Upload failed - HTTP 409: HTTP/1.1 409 Conflict"))
        << "the back end replaces a save only by a strictly newer one";
    EXPECT_EQ(store->Get(player, "save")->json, CloudDevice::SaveText(7, 20));
    EXPECT_THAT(device.manager.PendingCloudSync(), ::testing::ElementsAre("save")) << "tried again later";
}

TEST_P(CloudSyncTest, AMissingCopyIsUploadedAndATrailingSlashNamesTheSameAddress)
{
    CloudDevice device(backEnd->Url() + "//", player);
    ASSERT_TRUE(device.Load());
    EXPECT_EQ(log.Count(LogLevel::Info, "[Cloud Save]: No cloud save found for 'save'"), 1);
    ASSERT_TRUE(device.Play(3));
    EXPECT_EQ(CloudCount(), 1);

    // This device has an empty folder of its own, so the 3 can come only from the cloud.
    CloudDevice second(backEnd->Url(), player);
    ASSERT_TRUE(second.Load());
    EXPECT_EQ(second.Stars(), 3);
}

// The id is inserted as one encoded segment: an id that tries to name another player's folder
// reaches the back end as it is and is refused there; no other save is read or written.
TEST_P(CloudSyncTest, AnIdThatTriesToLeaveItsFolderIsRefused)
{
    PutCloud(40, 40);
    for (const std::string& id : {"../" + player, "x%2F..%2F" + player, "x/../" + player})
    {
        // Unencoded, "/nested/../player1/save" could collapse to "/player1/save", which is the
        // victim's own path; the prefix gives the dots something to climb out of.
        CloudDevice device(backEnd->Url() + "/nested", id);
        ASSERT_TRUE(device.Load()) << id;
        EXPECT_NE(device.Stars(), 40) << id;
        ASSERT_TRUE(device.Play(1)) << id;
        EXPECT_EQ(CloudCount(), 40) << id;
    }
    // Three ids with two downloads each make 6.
    EXPECT_EQ(
        log.Count(LogLevel::Warning, "[Cloud Save]: Download failed - HTTP 400: HTTP/1.1 400 Bad Request"), 6)
        << "at start-up and again at the upload moment";
}

INSTANTIATE_TEST_SUITE_P(Engines, CloudSyncTest,
                         ::testing::Values(StoreEngine::Sqlite, StoreEngine::Postgres), EngineName);
