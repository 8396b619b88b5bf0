/*
 * Puts the save system before servers that answer wrongly, late or not in HTTP, and checks that
 * the local file survives and is never uploaded over a cloud copy whose state is unknown. A table
 * of answers is played through a device that loads and then saves, with the server's upload
 * counter as the verdict. The last test instead runs the start-up module frame by frame, holds the
 * download beyond its time limit, and then releases it to see that data in use stays untouched.
 */
#include "core/cloud/CustomBackendSaveHandler.h"
#include "core/save/SaveController.h"
#include "core/save/SaveInitModule.h"
#include "core/save/User.h"
#include "platform/core/GameObject.h"
#include "platform/storage/PersistentDataPath.h"
#include "platform/storage/PreferenceStore.h"
#include "CloudDevice.h"
#include "ScriptedServer.h"
#include "SilentServer.h"
#include "support/EngineFixture.h"

#include <gmock/gmock.h>

#include <sys/socket.h>
#include <unistd.h>

using namespace Orchardine;
using namespace Orchardine::Testing;
using Orchardine::Platform::GameObject;
using Orchardine::Platform::LogCapture;
using Orchardine::Platform::LogLevel;

namespace
{
// Answers every connection with bytes that are not HTTP, then closes it.
class GarbageServer
{
public:
    GarbageServer()
    {
        thread = std::thread(
            [this]
            {
                for (;;)
                {
                    int client = accept(listener.Socket(), nullptr, nullptr);
                    if (client < 0) return; // shut down
                    // The request is read before closing, because closing a socket with unread
                    // input can reset the connection and cost the client the bytes sent back.
                    char request[4096];
                    (void)!read(client, request, sizeof(request));
                    // The size less one leaves out the string's terminating zero.
                    const char garbage[] = "\x16\x03\x01 not a web server\r\n\r\n";
                    (void)!write(client, garbage, sizeof(garbage) - 1);
                    close(client);
                }
            });
    }
    ~GarbageServer()
    {
        // Shutting the socket down wakes the blocked `accept` with an error, which ends the loop.
        // Joining first would wait forever, and the listener must outlive the thread that uses it.
        shutdown(listener.Socket(), SHUT_RDWR);
        thread.join();
    }
    std::string Url() const { return listener.Url(); }

private:
    SilentServer listener;
    std::thread thread;
};

// One row of the table: what the server answers to a download, and what the store must conclude
// from it.
struct Answer
{
    const char* name;
    int status; // 0: the connection itself fails
    const char* body;
    bool noCopy;        // the store then uploads the local file
    const char* logged; // "": nothing in particular
};

class DownloadAnswers : public ::testing::TestWithParam<Answer>
{
protected:
    void SetUp() override { Platform::Log::SetConsoleEnabled(false); }
    void TearDown() override { Platform::Log::SetConsoleEnabled(true); }
    LogCapture log;
};

// GoogleTest puts this in the test's name, so each row's name must be unique and made of letters
// and digits.
std::string AnswerName(const ::testing::TestParamInfo<Answer>& info)
{
    return info.param.name;
}
} // namespace

// Only a 404 or an empty "json" says that there is no cloud copy. Anything else that fails leaves the
// cloud copy unknown, so the local file must not be uploaded over it, not even after a later save.
TEST_P(DownloadAnswers, OnlyAMissingCopyLetsTheLocalFileBeUploaded)
{
    const Answer& answer = GetParam();
    ScriptedServer scripted(answer.status, answer.body);
    GarbageServer garbage;
    // Both servers run for each row, but the device is given one. For "NotHttp" the scripted
    // server is never contacted, so its upload count stays 0 as that row expects.
    std::string url = answer.status == 0 ? garbage.Url() : scripted.Url();
    CloudDevice device(url, "player1");
    // Loading succeeds for bad answers too, since the device falls back to its local state.
    ASSERT_TRUE(device.Load());
    if (*answer.logged)
    {
        EXPECT_TRUE(log.Contains(answer.logged));
    }
    // A file counts as unsynced while its cloud copy is unknown; a confirmed missing copy settles
    // the question.
    EXPECT_EQ(device.manager.UnsyncedFiles().empty(), answer.noCopy);
    ASSERT_TRUE(device.Play(5));
    EXPECT_EQ(scripted.uploads, answer.noCopy ? 1 : 0);
    // The first save raises the count from 0 to 1, whatever the server said.
    EXPECT_EQ(device.OnDisk()->SaveCount(), 1) << "the local file is kept and written";
}

INSTANTIATE_TEST_SUITE_P(
    Table, DownloadAnswers,
    ::testing::Values(
        Answer{"NotFound", 404, R"({"error":"no such save"})", true,
               "[Cloud Save]: No cloud save found for 'save'"},
        Answer{"EmptyJson", 200, R"({"json":"","metadata":{"timestampUnix":0,"saveCount":0}})", true, ""},
        Answer{"ServerError", 503, "", false,
               "[Cloud Save]: Download failed - HTTP 503: HTTP/1.1 503 Service Unavailable"},
        Answer{"NotJson", 200, "<html>maintenance</html>", false,
               "[Cloud Save]: Failed to parse cloud response: "},
        Answer{"Null", 200, "null", false,
               "[Cloud Save]: Failed to parse cloud response: the answer is null"},
        Answer{"WrongKinds", 200, R"({"json":"{}","metadata":{"timestampUnix":0,"saveCount":"forty"}})",
               false, "[Cloud Save]: Failed to parse cloud response: metadata.saveCount"},
        Answer{"NotHttp", 0, "", false, "[Cloud Save]: Download failed - HTTP 0: "}),
    AnswerName);

// A back end that does not answer within the store's limit: start-up goes on with the local file after
// 15 seconds, and the answer that finally comes changes nothing, nor is the local file uploaded.
class SilentBackEndTest : public EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // Both overrides are global and must be in place before start-up, so that saves and
        // preferences land in the test's folder.
        Platform::PersistentDataPath::SetOverride(folder.Path());
        User::SetPreferenceStore(std::make_shared<Platform::PreferenceStore>(folder / "preferences.json"));
        startup = GameObject::Create("Initializer");
    }
    void TearDown() override
    {
        // The engine goes down first, while its objects can still use the overridden paths.
        EngineFixture::TearDown();
        User::SetPreferenceStore(nullptr);
        Platform::PersistentDataPath::SetOverride({});
    }
    // Gives up silently after 15 seconds of wall time, so callers must check the condition again
    // afterwards. The short sleep leaves time for the network threads.
    void FramesUntil(const std::function<bool()>& done)
    {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (!done() && std::chrono::steady_clock::now() < until)
        {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    TempDir folder;
    GameObject* startup = nullptr;
    SaveInitModule module;
};

TEST_F(SilentBackEndTest, StartUpCompletesWithinFifteenSecondsAndALateAnswerChangesNothing)
{
    // Dumping the save text as a JSON value quotes and escapes it, so it nests as a string inside
    // the answer.
    ScriptedServer server(200, "{\"json\":" + nlohmann::json(CloudDevice::SaveText(40, 40)).dump() +
                                   ",\"metadata\":{\"timestampUnix\":1700000000,\"saveCount\":40}}");
    // Must come before `Run`, or the answer could arrive in time and the cloud's 40 would win over
    // the local 3.
    server.Hold();
    std::ofstream(folder / "save.save") << CloudDevice::SaveText(3, 3);
    GameObject* kits = GameObject::Create("SDK", &startup->GetTransform());
    kits->AddComponent<CustomBackendSaveHandler>()->apiUrl = server.Url();
    int completions = 0;
    module.Run(*startup, [&] { ++completions; });

    // 14.9 seconds stay under the limit of 15; another 0.2 make 15.1 and pass it.
    Seconds(14.9);
    EXPECT_EQ(completions, 0);
    Seconds(0.2);
    ASSERT_EQ(completions, 1);
    EXPECT_TRUE(log.Contains("[Save Controller]: Init timed out after 15s. Falling back to local save."));
    auto stars = SaveController::GetSaveObject<SimpleIntSave>("stars");
    EXPECT_EQ(stars->Value(), 3);

    server.Release();
    FramesUntil([&] { return log.Contains("completed after init timeout"); });
    EXPECT_TRUE(
        log.Contains("[Save Manager]: Cloud sync completed after init timeout — result discarded to avoid "
                     "overwriting in-use data."));
    // Compares the pointers: game code that already holds this object must not find it replaced.
    EXPECT_EQ(SaveController::GetSaveObject<SimpleIntSave>("stars"), stars);
    EXPECT_EQ(stars->Value(), 3);

    // The next saving moment writes locally and reconciles again: the cloud copy is newer, so the
    // local file is not uploaded over it.
    stars->SetValue(4);
    // Saving raises the local count from 3 to 4, still far below the cloud's 40, so the
    // reconciliation must withhold the upload.
    SaveController::MarkAsSaveIsRequired();
    SaveController::Save(false, false);
    SaveController::SyncToCloud();
    FramesUntil([&] { return log.Contains("[Save Manager]: The cloud copy of 'save' is newer"); });
    EXPECT_TRUE(log.Contains("[Save Manager]: The cloud copy of 'save' is newer"));
    EXPECT_EQ(server.uploads, 0);
    // A separate reader shows what reached the disk, not what the running controller holds in
    // memory.
    DefaultSaveWrapper disk(folder.Path());
    disk.Init();
    EXPECT_EQ(disk.Load("save")->SaveCount(), 4);
}
