/*
 * Runs the real loading scene frame by frame, from start-up modules to the hand-over to a game
 * scene that only counts its builds. Each test starts the scene, advances frames or seconds, and
 * then reads the log, the objects in the scene and static state. The cases cover an offline start,
 * a cloud address, messages and the overlay, a retry after a failed network step, and bad
 * settings. Addresses, asset roots and registrations have to be in place before the scene is
 * loaded, because building it already uses them.
 */
#include "core/assets/AssetLoader.h"
#include "core/cloud/CustomBackendSaveHandler.h"
#include "core/save/SaveController.h"
#include "core/save/User.h"
#include "core/startup/GameLoading.h"
#include "core/startup/ILoadingStep.h"
#include "core/startup/Initializer.h"
#include "core/startup/NetworkConnection.h"
#include "core/startup/NetworkLoadingStep.h"
#include "core/startup/SystemMessage.h"
#include "core/startup/ui/LoadingGraphicsBehavior.h"
#include "core/startup/ui/NetworkCheckInitModule.h"
#include "core/startup/ui/NetworkCheckPopup.h"
#include "core/tween/Tween.h"
#include "core/ui/IOverlayPanel.h"
#include "core/ui/Overlay.h"
#include "core/ui/SwapOverlayPanel.h"
#include "game/scene/LoadingScene.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputActions.h"
#include "platform/render/Screen.h"
#include "platform/storage/PersistentDataPath.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"
#include "ProbeServer.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

using namespace Orchardine;
using namespace Orchardine::Platform;
using Orchardine::Testing::EngineFixture;
using Orchardine::Testing::ProbeServer;

namespace
{
// The loading scene as the game registers it, in front of a stand-in game scene, on an empty
// data folder.
class LoadingSceneTest : public EngineFixture
{
protected:
    // The base set-up comes first because the registrations below need its engine. The data folder
    // lies inside the test's own temporary folder, so saves from other runs can't leak in.
    void SetUp() override
    {
        EngineFixture::SetUp();
        PersistentDataPath::SetOverride(folder.Path() / "data");
        AudioOutput::SetBackend(std::make_unique<NullAudioBackend>());
        Screen::SetSize(1080, 1920);
        InputActions::Reset();
        engine->Scenes().Register(LoadingScene::BUILD_INDEX, LoadingScene::NAME,
                                  [](Scene& scene) { LoadingScene::Build(scene); });
        // Counting the builds shows both that the game scene was reached and that it was not built
        // twice.
        engine->Scenes().Register(1, "Game", [this](Scene&) { ++gameSceneBuilds; });
    }

    void TearDown() override
    {
        EngineFixture::TearDown(); // the start-up object goes first, unloading the modules
        AudioOutput::SetBackend(nullptr);
        // These settings are static and outlive the fixture. Without the resets, a test that
        // changes the server address or asset root would alter the tests after it.
        PersistentDataPath::SetOverride({});
        AssetLoader::SetRoot({});
        InputActions::Reset();
        NetworkConnection::SERVER_URL = "https://example.com/";
        NetworkCheckPopup::forceCheck = false;
    }

    void Start() { engine->Scenes().LoadScene(LoadingScene::BUILD_INDEX); }

    // Returns null once the loading screen is gone. Several callers use the result unchecked, so
    // they may only do so while that screen is up.
    LoadingGraphicsBehavior* Graphics()
    {
        GameObject* screen = GameObject::Find(LoadingScene::SCREEN_OBJECT);
        return screen ? screen->GetComponentInChildren<LoadingGraphicsBehavior>() : nullptr;
    }

    // Tests the condition before each frame, so no frame runs if it already holds. The 1 ms sleep
    // gives work outside the frame loop, such as network replies, real time to finish. After
    // `maxFrames` it returns without failing, so the caller must check the outcome itself.
    void RunUntil(const std::function<bool()>& condition, int maxFrames = 600)
    {
        for (int i = 0; i < maxFrames && !condition(); ++i)
        {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    // A tap as the window delivers it, on the middle of a named interface object.
    void TapObject(const std::string& name)
    {
        GameObject* object = GameObject::Find(name);
        // A failed assertion leaves only this helper; the calling test goes on.
        ASSERT_NE(object, nullptr) << name;
        glm::vec2 at = object->GetComponent<RectTransform>()->WorldBounds().Center();
        // Press and release each get an input frame of their own, so the interface sees them one
        // after the other. The last BeginFrame leaves a fresh input frame for whatever the test
        // runs next.
        InputActions::BeginFrame();
        InputActions::PressAt(at);
        Frames(1);
        InputActions::BeginFrame();
        InputActions::ReleaseAt(at);
        Frames(1);
        InputActions::BeginFrame();
    }

    // Being a member, the folder outlives TearDown, where the modules that may still use it are
    // unloaded.
    Testing::TempDir folder;
    int gameSceneBuilds = 0;
};
} // namespace

TEST_F(LoadingSceneTest, StartsOfflineRunsTheModulesInOrderAndWaitsForTheGame)
{
    Start();
    Frames(10);
    std::vector<std::string> started;
    // Entries are read in log order and ElementsAre allows no extras, so this fixes the order of
    // the modules and that each starts once.
    for (const LogEntry& entry : log.Entries())
        if (entry.message.starts_with("[ProjectInitSettings]: Initializing module "))
            started.push_back(entry.message);
    EXPECT_THAT(started,
                ::testing::ElementsAre("[ProjectInitSettings]: Initializing module \"Save Controller\".",
                                       "[ProjectInitSettings]: Initializing module \"Tween\".",
                                       "[ProjectInitSettings]: Initializing module \"Audio Controller\".",
                                       "[ProjectInitSettings]: Initializing module \"Haptic\".",
                                       "[ProjectInitSettings]: Initializing module \"Screen Settings\".",
                                       "[ProjectInitSettings]: Initializing module \"Network Check\"."));
    EXPECT_EQ(log.Count("[ProjectInitSettings]: All 6 modules initialized."), 1);
    EXPECT_EQ(log.Count("[Initializer]: Found 2 pre-initializable component(s)."), 1);
    EXPECT_EQ(
        log.Count(LogLevel::Warning, "[Initializer]: EventSystem is not assigned — input may not work."), 0);

    GameObject* startup = GameObject::Find(LoadingScene::STARTUP_OBJECT);
    ASSERT_NE(startup, nullptr);
    EXPECT_TRUE(startup->GetComponents<ILoadingStep>().empty()) << "no blocking network step on the desktop";
    EXPECT_TRUE(SaveController::IsSaveLoaded());
    EXPECT_EQ(startup->GetComponentInChildren<CloudSaveBehavior>(true), nullptr)
        << "no cloud address is authored: the saves stay on this device";
    EXPECT_NE(startup->GetComponent<Tween>(), nullptr)
        << "the modules' components sit on the start-up object";

    // The game scene is now built, yet the loading screen is still there: finishing the load
    // doesn't hide it. That takes the MarkAsReadyToHide call below.
    Seconds(2.5);
    EXPECT_EQ(gameSceneBuilds, 1);
    ASSERT_NE(Graphics(), nullptr);
    EXPECT_EQ(Graphics()->loadingText.Get()->GetText(), "Completed");
    EXPECT_EQ(Graphics()->percentageText.Get()->GetText(), "100%");
    EXPECT_TRUE(GameLoading::IsActive()) << "manual mode: the game says when it is ready";

    GameLoading::MarkAsReadyToHide();
    Seconds(1.0);
    EXPECT_FALSE(GameLoading::IsActive());
    EXPECT_EQ(GameObject::Find(LoadingScene::SCREEN_OBJECT), nullptr);
    // Comparing with the pointer taken earlier shows that this is the same object, not one created
    // again by the scene change.
    EXPECT_EQ(GameObject::Find(LoadingScene::STARTUP_OBJECT), startup) << "the start-up object stays";
    GameObject* popup = GameObject::Find(NetworkCheckInitModule::POPUP_NAME);
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->GetComponent<NetworkCheckPopup>()->IsShown());
    ASSERT_NE(Overlay::Instance(), nullptr);
    EXPECT_NE(dynamic_cast<SwapOverlayPanel*>(Overlay::Instance()->Panel()), nullptr);
}

TEST_F(LoadingSceneTest, ACloudAddressGivesTheStoreTheCustomBackEnd)
{
    // Nothing listens on port 1: the download fails at once and the store goes on with the local file.
    engine->Scenes().Register(LoadingScene::BUILD_INDEX, LoadingScene::NAME,
                              [](Scene& scene) { LoadingScene::Build(scene, "http://127.0.0.1:1/"); });
    // Has to follow the registration above, which replaces the one SetUp made under the same
    // index.
    Start();
    RunUntil([] { return SaveController::IsSaveLoaded(); });
    ASSERT_TRUE(SaveController::IsSaveLoaded());
    auto* kit =
        GameObject::Find(LoadingScene::STARTUP_OBJECT)->GetComponentInChildren<CustomBackendSaveHandler>();
    ASSERT_NE(kit, nullptr);
    EXPECT_EQ(kit->apiUrl, "http://127.0.0.1:1/");
    EXPECT_EQ(log.Count("[Save Controller]: Cloud handler auto-discovered and configured"), 1);
    const std::string id = User::GetId();
    EXPECT_EQ(log.Count("[Cloud Save]: CustomBackendCloudHandler initialized for user '" + id.substr(0, 4) +
                        "...' at http://127.0.0.1:1"),
              1);
    EXPECT_EQ(log.Count("[Save Manager]: Cloud sync skipped or failed, using local"), 1);
    // Waits for the line with whatever address it carries; the next check then requires the right
    // address, logged once.
    RunUntil([&] { return log.Contains("[CloudSave]: CustomBackendSaveHandler initialized with API: "); });
    EXPECT_EQ(log.Count("[CloudSave]: CustomBackendSaveHandler initialized with API: http://127.0.0.1:1/"),
              1);
    // Runs after both waits so that the lines of both cloud handlers are included. The
    // four-character prefix logged above doesn't match, since the search is for the whole id.
    for (const LogEntry& entry : log.Entries())
        EXPECT_EQ(entry.message.find(id), std::string::npos)
            << "the user id is a credential: " << entry.message;
}

TEST_F(LoadingSceneTest, MessagesAndOverlayServeTheGameSceneAndATapDismissesAToast)
{
    Start();
    Seconds(2.5);
    GameLoading::MarkAsReadyToHide();
    Seconds(1.0);

    SystemMessage::ShowMessage("Progress saved", 10.0f);
    GameObject* toast = GameObject::Find(LoadingScene::MESSAGE_PANEL);
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->GetComponentInChildren<Text>()->GetText(), "Progress saved");
    TapObject(LoadingScene::MESSAGE_PANEL);
    Seconds(0.4);
    // The toast is switched off, not destroyed, so the pointer taken before the tap is still valid
    // here.
    EXPECT_FALSE(toast->ActiveSelf()) << "the tap dismissed it long before its 10 seconds";

    // Counters instead of flags, so a callback that runs twice fails the test as well.
    int shown = 0, hidden = 0;
    Overlay::Show(
        0.3f, [&] { ++shown; }, true);
    // Waits 0.4 seconds to outlast the 0.3 given to Show; Hide gets the same margin.
    Seconds(0.4);
    Overlay::Hide(0.3f, [&] { ++hidden; });
    Seconds(0.4);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(Overlay::Instance()->Panel()->IsActive());
}

TEST_F(LoadingSceneTest, RetryButtonOfAFailedStepTakesARealTap)
{
    ProbeServer probe;
    // Set before Start so that the first probe already goes to the local server, which answers as
    // unhealthy until `healthy` is set.
    NetworkConnection::SERVER_URL = probe.Url();
    Start();
    // A build that keeps the blocking check; the step joins before the loading routine starts.
    GameObject::Find(LoadingScene::STARTUP_OBJECT)->AddComponent<NetworkLoadingStep>();
    RunUntil([&] { return Graphics()->retryButton.Get()->GetGameObject().ActiveInHierarchy(); });
    ASSERT_TRUE(Graphics()->retryButton.Get()->GetGameObject().ActiveInHierarchy());
    EXPECT_EQ(Graphics()->loadingText.Get()->GetText(), "Connection error");

    // The server must recover before the tap, or the retry would fail like the first attempt.
    probe.healthy = true;
    TapObject(LoadingScene::RETRY_BUTTON);
    RunUntil([&] { return gameSceneBuilds == 1; });
    // One failed probe and one after the tap: the step doesn't repeat the request by itself while
    // the button is showing.
    EXPECT_EQ(probe.requests, 2);
    EXPECT_EQ(gameSceneBuilds, 1);
}

TEST_F(LoadingSceneTest, MalformedInitSettingsStopTheRunWithTheirFileAndField)
{
    // Recreates the path below the asset root at which the scene looks for its settings, so the
    // scene reads this file instead of the authored one.
    std::filesystem::create_directories(folder / "assets" / "startup");
    std::ofstream(folder / "assets" / "startup" / "ProjectInitSettings.json")
        << R"({"modules": [{"module": "Save Controller"}, {"module": "Pool"}]})";
    AssetLoader::SetRoot(folder / "assets");
    Start();
    // No frame has run since Start, so the request to quit comes from loading the scene itself.
    EXPECT_TRUE(engine->QuitRequested());
    EXPECT_TRUE(log.Contains("ProjectInitSettings.json: modules[1].module: unknown module \"Pool\""));
    EXPECT_EQ(GameObject::Find(LoadingScene::STARTUP_OBJECT), nullptr) << "nothing starts on bad settings";
}
