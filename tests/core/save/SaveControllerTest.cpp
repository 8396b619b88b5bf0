/*
 * Drives the save store through the test engine and checks when it loads, writes and uploads. The
 * fixture points the data path at a temporary folder and runs the start-up module on one object;
 * the static SaveController calls then reach the store made there. Module settings and the
 * scripted cloud must be in place before StartStore. Tests then move frames, time, pause or focus,
 * and judge the outcome by log lines, files on disk and the cloud's list of uploads.
 */
#include "core/save/CloudSaveBehavior.h"
#include "core/save/SaveController.h"
#include "core/save/SaveInitModule.h"
#include "core/save/SimpleSave.h"
#include "core/startup/ProjectInitSettings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/storage/PersistentDataPath.h"
#include "SaveFiles.h"
#include "ScriptedCloud.h"
#include "TestSaveTypes.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Orchardine;
using namespace Orchardine::SaveTests;
using Orchardine::Platform::GameObject;
using Orchardine::Platform::LogLevel;
using Orchardine::Testing::EngineFixture;
using Orchardine::Testing::TempDir;

namespace
{
// The test and the store share one ScriptedCloud, so a test can change its answers and read its
// uploads after handing it over.
class ScriptedCloudBehavior : public CloudSaveBehavior
{
public:
    explicit ScriptedCloudBehavior(std::shared_ptr<ScriptedCloud> cloud) : cloud(std::move(cloud)) {}
    std::shared_ptr<ICloudSaveHandler> GetConfiguredHandler() override { return cloud; }
    std::shared_ptr<ScriptedCloud> cloud;
};

// A later module that notes what it finds when its turn comes.
class ProbeModule : public InitModule
{
public:
    std::string ModuleName() const override { return "Probe"; }
    // Never waits, so the values it notes belong to the moment its turn came. The time is
    // unscaled, to compare with a limit in real time.
    Platform::Routine InitAsync(Platform::GameObject&) override
    {
        ran = true;
        storeLoaded = SaveController::IsSaveLoaded();
        realTime = Platform::Time::UnscaledTime();
        co_return;
    }
    bool ran = false;
    bool storeLoaded = false;
    double realTime = 0;
};

class SaveControllerTest : public EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // Must be set before a store starts, or the store would use the real data folder.
        Platform::PersistentDataPath::SetOverride(folder.Path());
        startup = GameObject::Create("Initializer");
    }
    void TearDown() override
    {
        // The engine goes down while the path still points at the temporary folder, so a write
        // during shutdown cannot land elsewhere.
        EngineFixture::TearDown();
        Platform::PersistentDataPath::SetOverride({});
    }

    // Runs the start-up module; true when it finished at once.
    bool StartStore()
    {
        module.Run(*startup, [this] { ++completions; });
        // No frame runs between the call and this check, so true means the module completed within
        // Run, and exactly once.
        return completions == 1;
    }
    // Adds a cloud back end under the start-up object, on an inactive child.
    std::shared_ptr<ScriptedCloud> AddCloud()
    {
        auto cloud = std::make_shared<ScriptedCloud>();
        GameObject* child = GameObject::Create("Cloud", &startup->GetTransform());
        // The store has to find the cloud although its object is inactive, so the search must
        // include inactive children.
        child->SetActive(false);
        child->AddComponent<ScriptedCloudBehavior>(cloud);
        return cloud;
    }
    // Call this before counting writes or reading a file that may still be on its way to the disk.
    void WaitForWrites() { SaveController::Instance()->Manager().WaitForWrites(); }
    // Counts log lines since the test began, so a second write of the same file raises the number
    // to 2.
    int Writes() { return log.Count(LogLevel::Info, "[Save Manager]: Saved 'save'."); }
    void Change(int stars)
    {
        SaveController::GetSaveObject<SimpleIntSave>("stars")->SetValue(stars);
        SaveController::MarkAsSaveIsRequired();
    }

    TempDir folder;
    GameObject* startup = nullptr;
    SaveInitModule module;
    int completions = 0;
};
} // namespace

TEST_F(SaveControllerTest, WithoutACloudTheStoreLoadsInTheFrameItStarts)
{
    int raised = 0;
    // Subscribed before the start, because the event is raised while the module runs and a later
    // subscriber would miss it.
    SaveController::OnSaveLoaded().Subscribe([&] { ++raised; });
    EXPECT_EQ(module.ModuleName(), "Save Controller");
    ASSERT_TRUE(StartStore());
    EXPECT_TRUE(SaveController::IsSaveLoaded());
    EXPECT_EQ(SaveController::Instance(), startup->GetComponent<SaveController>());
    EXPECT_EQ(raised, 1);

    std::vector<std::string> lines;
    for (const auto& entry : log.Entries())
        lines.push_back(entry.message);
    // The whole log is compared in order, so an extra line of any level fails the test too.
    EXPECT_THAT(lines, ::testing::ElementsAre("[Save Controller]: Save loaded.",
                                              "[Save Controller]: SaveController fully initialized."));

    EXPECT_TRUE(SaveController::GetSaveObject<LevelRecord>("level"));
    Frames(3);
    EXPECT_EQ(raised, 1);
    EXPECT_FALSE(Exists(folder / "save.save")) << "nothing is written without a change and a saving moment";
}

TEST_F(SaveControllerTest, WithoutAStoreOperationsLogOrDoNothing)
{
    EXPECT_EQ(SaveController::GetSaveObject<LevelRecord>("level"), nullptr);
    EXPECT_EQ(SaveController::GetSaveObject<LevelRecord>(), nullptr);
    EXPECT_EQ(SaveController::GetSaveObjectFromFile<LevelRecord>("other"), nullptr);
    // Counted before the calls below, so only the three lookups above can have logged these two
    // errors.
    EXPECT_EQ(log.Count(LogLevel::Error, "[Save Manager]: Not initialized."), 2);
    SaveController::MarkAsSaveIsRequired();
    SaveController::Save(true, false);
    SaveController::SyncToCloud();
    SaveController::Info();
    EXPECT_EQ(SaveController::GetFile("save"), nullptr);
    EXPECT_EQ(SaveController::GetSaveFileCopy(), nullptr);
    EXPECT_FALSE(SaveController::PresetsSave((folder / "p.json").string()));
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

TEST_F(SaveControllerTest, ASilentCloudHoldsStartUpBackForFifteenSecondsOfRealTimeAtMost)
{
    // The local copy holds 3 and the cloud copy 70, with equal times and a higher count in the
    // cloud, so the value read later tells which copy was used.
    WriteText(folder / "save.save", "{\"containers\":[{\"key\":\"stars\",\"json\":\"{\\\"value\\\":3}\"}],"
                                    "\"lastSavedUnix\":1700000000,\"saveCount\":3}");
    auto cloud = AddCloud();
    cloud->deferAll = true;
    cloud->copies["save"] = {"{\"containers\":[{\"key\":\"stars\",\"json\":\"{\\\"value\\\":70}\"}],"
                             "\"lastSavedUnix\":1700000000,\"saveCount\":70}",
                             {1700000000, 70}};
    EXPECT_FALSE(StartStore());
    EXPECT_EQ(log.Count(LogLevel::Info, "[Save Controller]: Cloud handler auto-discovered and configured"),
              1);
    EXPECT_EQ(SaveController::GetSaveObject<SimpleIntSave>("stars"), nullptr);

    Platform::Time::SetTimeScale(0.0f); // the limit counts real time
    // 14.9 seconds stay under the limit of 15; the 0.2 that follow make 15.1 and pass it.
    Seconds(14.9);
    EXPECT_FALSE(SaveController::IsSaveLoaded());
    EXPECT_EQ(completions, 0);
    Seconds(0.2);
    EXPECT_TRUE(SaveController::IsSaveLoaded());
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(log.Count(LogLevel::Error,
                        "[Save Controller]: Init timed out after 15s. Falling back to local save."),
              1);
    auto stars = SaveController::GetSaveObject<SimpleIntSave>("stars");
    EXPECT_EQ(stars->Value(), 3);

    // The answer arrives after the fallback. It must not replace the object already handed out,
    // change its value or rewrite the file, whose count stays 3.
    cloud->AnswerDeferred();
    EXPECT_EQ(SaveController::GetSaveObject<SimpleIntSave>("stars"), stars);
    EXPECT_EQ(stars->Value(), 3);
    EXPECT_THAT(ReadText(folder / "save.save"),
                ::testing::Optional(::testing::HasSubstr("\"saveCount\":3}")));
}

TEST_F(SaveControllerTest, PeriodicSaveFollowsGameTime)
{
    module.autoSaveDelay = 2.0f;
    StartStore();
    Change(1);
    // 1.9 seconds are short of the delay of 2.0, and the next 0.2 take the total to 2.1.
    Seconds(1.9);
    EXPECT_EQ(Writes(), 0);
    Seconds(0.2);
    WaitForWrites();
    EXPECT_EQ(Writes(), 1);
    EXPECT_TRUE(Exists(folder / "save.save"));

    Seconds(2.0);
    WaitForWrites();
    EXPECT_EQ(Writes(), 1) << "only dirty files are written";

    // At half speed, 3.0 real seconds are 1.5 of game time, under the delay of 2.0; another 1.2
    // add 0.6 and reach 2.1.
    Platform::Time::SetTimeScale(0.5f);
    Change(2);
    Seconds(3.0);
    WaitForWrites();
    EXPECT_EQ(Writes(), 1);
    Seconds(1.2);
    WaitForWrites();
    EXPECT_EQ(Writes(), 2);
}

TEST_F(SaveControllerTest, PauseAndFocusLossSaveEvenWithoutAPeriodicSave)
{
    // A delay of 0 turns the periodic save off, which the idle minute below confirms with a change
    // waiting.
    module.autoSaveDelay = 0.0f;
    StartStore();
    Change(1);
    Seconds(60);
    EXPECT_EQ(Writes(), 0);

    engine->SendApplicationPause(true);
    WaitForWrites();
    EXPECT_EQ(Writes(), 1);
    engine->SendApplicationPause(false);

    Change(2);
    // Gaining focus with a change waiting writes nothing; losing it does.
    engine->SendApplicationFocus(true);
    WaitForWrites();
    EXPECT_EQ(Writes(), 1);
    engine->SendApplicationFocus(false);
    WaitForWrites();
    EXPECT_EQ(Writes(), 2);

    // Nothing changed since the last write, so even an explicit save leaves the count at 2.
    SaveController::Save();
    WaitForWrites();
    EXPECT_EQ(Writes(), 2);
}

TEST_F(SaveControllerTest, PauseAndFocusLossUploadWhatTheySaved)
{
    module.autoSaveDelay = 0.0f;
    auto cloud = AddCloud();
    ASSERT_TRUE(StartStore());
    Frames(1);
    // Drops the upload made after loading, so the list holds only what pause and focus loss send.
    cloud->uploads.clear();

    Change(4);
    engine->SendApplicationPause(true);
    // Checked with no frame or wait in between: the upload has to start within the pause call, as
    // a paused application may get no further frames.
    EXPECT_THAT(cloud->uploads, ::testing::ElementsAre("save"));
    EXPECT_THAT(cloud->copies["save"].json, ::testing::HasSubstr("{\\\"value\\\":4}"));

    Change(5);
    engine->SendApplicationFocus(false);
    EXPECT_THAT(cloud->uploads, ::testing::ElementsAre("save", "save"));
    EXPECT_THAT(cloud->copies["save"].json, ::testing::HasSubstr("{\\\"value\\\":5}"));
    // Lets the disk writes finish before the temporary folder is removed.
    WaitForWrites();
}

TEST_F(SaveControllerTest, PendingFilesAreUploadedAfterLoadingAndEveryFiveMinutes)
{
    module.autoSaveDelay = 0.0f;
    auto cloud = AddCloud();
    ASSERT_TRUE(StartStore());
    EXPECT_THAT(cloud->uploads, ::testing::ElementsAre("save"))
        << "no cloud copy yet: the local file is uploaded";

    Change(4);
    // This save leaves the cloud out, so the change waits for the timed upload: still one upload
    // at 299 seconds, a second by 301, past the 300 of five minutes.
    SaveController::Save(false, false);
    Seconds(299);
    EXPECT_EQ(cloud->uploads.size(), 1u);
    Seconds(2);
    EXPECT_EQ(cloud->uploads.size(), 2u);
    EXPECT_THAT(cloud->copies["save"].json, ::testing::HasSubstr("{\\\"value\\\":4}"));
}

TEST_F(SaveControllerTest, DestroyingTheStoreClearsTheFacade)
{
    StartStore();
    int raised = 0;
    SaveController::OnSaveLoaded().Subscribe([&] { ++raised; });
    GameObject::Destroy(startup);
    // A frame passes before the checks, so they do not depend on Destroy acting at once.
    Frames(1);
    EXPECT_EQ(SaveController::Instance(), nullptr);
    // Old subscribers must be dropped with the store, or a later one would call handlers whose
    // captured variables are gone.
    EXPECT_EQ(SaveController::OnSaveLoaded().Count(), 0u);
    EXPECT_EQ(SaveController::GetSaveObject<LevelRecord>("level"), nullptr);
    EXPECT_TRUE(log.Contains("[Save Manager]: Not initialized."));
}

TEST_F(SaveControllerTest, SettingsAreReadFromAuthoredJson)
{
    SaveInitModule settings;
    // A field missing from the text keeps its default, as `webGLPrefix` shows below.
    ASSERT_TRUE(SaveJson::Populate(R"({"autoSaveDelay":12.5,"namedFiles":["progress"]})", settings));
    EXPECT_EQ(settings.autoSaveDelay, 12.5f);
    EXPECT_EQ(settings.webGLPrefix, "gameName");
    EXPECT_THAT(settings.namedFiles, ::testing::ElementsAre("progress"));
}

TEST_F(SaveControllerTest, NamedFilesWithoutACloudAreLoadedOnFirstUse)
{
    module.namedFiles = {"progress", "extras"};
    // The prefix must not show in the file names here: the file is still expected at plain
    // "progress.save".
    module.webGLPrefix = std::string(64, 'p');
    ASSERT_TRUE(StartStore());
    SaveController::GetSaveObjectFromFile<SimpleIntSave>("progress", "stars")->SetValue(2);
    SaveController::MarkAsSaveIsRequired();
    // No WaitForWrites follows, so with these arguments the file must be complete on disk when
    // Save returns.
    SaveController::Save(false, false);
    EXPECT_THAT(ReadText(folder / "progress.save"),
                ::testing::Optional(::testing::HasSubstr("{\\\"value\\\":2}")));
    // Listing a file is not enough to create it; nothing asked for "extras".
    EXPECT_FALSE(Exists(folder / "extras.save"));
}

TEST_F(SaveControllerTest, LaterModulesWaitUntilTheStoreIsLoaded)
{
    AddCloud()->deferAll = true;
    ProjectInitSettings settings;
    settings.modules.push_back(std::make_unique<SaveInitModule>());
    auto probe = std::make_unique<ProbeModule>();
    // Taken before ownership moves into `settings`, which keeps the module alive to the end of the
    // test.
    ProbeModule* seen = probe.get();
    settings.modules.push_back(std::move(probe));
    engine->Routines().Start(settings.InitAsync(*startup));

    // 10 seconds fall inside the 15-second limit and 16 beyond it. The cloud never answers, so
    // only the fallback can release the probe.
    Seconds(10);
    EXPECT_FALSE(seen->ran);
    Seconds(6);
    ASSERT_TRUE(seen->ran);
    EXPECT_TRUE(seen->storeLoaded);
    // Shows that the probe ran as soon as the limit passed, not merely some time before the 16
    // seconds were over.
    EXPECT_NEAR(seen->realTime, 15.0, 0.1);
    EXPECT_EQ(log.Count(LogLevel::Info, "[Save Controller]: SaveController fully initialized."), 1);
}
