/*
 * Drives the start-up sequence with simulated frames and checks what the loading screen is told,
 * what is logged and when the screen goes away. Each test first sets up the Initializer, with
 * modules, an SDK child or a loading step, then calls StartLoading, whose last act is to activate
 * the screen and so begin the loading. From there the test moves time on with Frames or Seconds
 * and reads the results. The screen double writes into a record held by the fixture, which stays
 * readable after the screen is gone.
 */
#include "core/startup/ATTTaskBehavior.h"
#include "core/startup/GameLoading.h"
#include "core/startup/ILoadingGraphics.h"
#include "core/startup/Initializer.h"
#include "core/startup/NetworkLoadingStep.h"
#include "core/startup/SDKBehavior.h"
#include "core/startup/SDKInitializer.h"
#include "core/startup/UMPTaskBehavior.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "support/EngineFixture.h"
#include "ProbeServer.h"

#include <gmock/gmock.h>

#include <thread>

using namespace Orchardine;
using namespace Orchardine::Platform;
using Orchardine::Testing::EngineFixture;
using Orchardine::Testing::ProbeServer;
using ::testing::ElementsAre;

namespace
{
// What the loading screen was told; kept by the test, since the screen destroys itself.
struct GraphicsRecord
{
    std::vector<std::pair<float, std::string>> states;
    std::vector<std::string> errors;
    int finished = 0;
    bool errorShown = false;
    float hideDuration = 0.0f; // the fade-out the screen reports
};

// Holds a reference to the record, so what it was told outlives the component itself.
class RecordingGraphics : public Component, public ILoadingGraphics
{
public:
    explicit RecordingGraphics(GraphicsRecord& record) : record(record) {}
    GraphicsRecord& record;

    void Init(GameLoading&) override {}
    void SetLoadingState(float progress, const std::string& message) override
    {
        auto state = std::make_pair(progress, message);
        // Only a repeat of the last state is dropped: reports of 0.1, 0.1, 1.0 leave two entries,
        // while a state that comes back after a different one is stored again.
        if (record.states.empty() || record.states.back() != state) record.states.push_back(state);
    }
    void ShowErrorMessage(const std::string& message) override
    {
        record.errors.push_back(message);
        record.errorShown = true;
    }
    void HideErrorMessage() override { record.errorShown = false; }
    void OnLoadingFinished() override
    {
        // Hands the end back to GameLoading at once, even when hideDuration announces a fade: this
        // double plays none, it only reports the length.
        ++record.finished;
        GameLoading::OnLoadingFinished();
    }
    // Read from the record, so a test can set the length before the screen exists.
    float HideDuration() const override { return record.hideDuration; }
};

class CountingModule : public InitModule
{
public:
    CountingModule(std::string name, int frames, std::vector<std::string>& order)
        : name(std::move(name)), frames(frames), order(order)
    {
    }
    std::string ModuleName() const override { return name; }
    Routine InitAsync(GameObject&) override
    {
        order.push_back(name + " start");
        // With 0 frames the routine reaches its end without suspending. With 3 it stays open for a
        // while, and a module started too early would put its entry between this one's "start" and
        // "end".
        if (frames > 0) co_await WaitFrames(frames);
        order.push_back(name + " end");
    }

private:
    std::string name;
    int frames;
    std::vector<std::string>& order;
};

// Sits on the same object as the SDKInitializer and counts the calls, so both a missing and a
// doubled consent show up.
class ConsentListener : public SDKBehavior
{
public:
    int consents = 0;
    void OnUserConsentReceived() override { ++consents; }
};

class GameLoadingTest : public EngineFixture
{
protected:
    GameObject* startup = nullptr;
    Initializer* initializer = nullptr;
    GraphicsRecord record;
    GraphicsRecord* graphics = &record;
    int gameSceneBuilds = 0;

    void SetUp() override
    {
        EngineFixture::SetUp();
        engine->Scenes().Register(1, "Game", [this](Scene&) { ++gameSceneBuilds; });
        // Has to match the index registered just above and be in place before the loading starts.
        GameLoading::LoadingSceneBuildIndex = 1;
        startup = GameObject::Create("Initializer");
        initializer = startup->AddComponent<Initializer>();
    }

    void TearDown() override
    {
        // The index is static and would carry over into the next test.
        GameLoading::LoadingSceneBuildIndex = -1;
        EngineFixture::TearDown();
    }

    // The screen is put together while inactive, so that GameLoading does not start before its
    // initializer and control mode are set. The graphics sit on a child object and no pointer to
    // them is passed on. The returned pointer must not be used once the screen has gone.
    GameLoading* StartLoading(bool manual = false)
    {
        GameObject* screen = GameObject::Create("Loading");
        screen->SetActive(false);
        GameObject* graphicsObject = GameObject::Create("Graphics", &screen->GetTransform());
        graphicsObject->AddComponent<RecordingGraphics>(record);
        GameLoading* loading = screen->AddComponent<GameLoading>();
        loading->initializer = initializer;
        loading->useManualControl = manual;
        screen->SetActive(true);
        return loading;
    }
};
} // namespace

TEST_F(GameLoadingTest, RunsModulesInOrderAndHoldsTheScreenForTwoSeconds)
{
    std::vector<std::string> order;
    initializer->initSettings = std::make_unique<ProjectInitSettings>();
    initializer->initSettings->modules.push_back(
        std::make_unique<CountingModule>("Save Controller", 3, order));
    // An empty slot between two real modules: it is warned about by its index, 1, "Tween" behind
    // it must still run, and the closing log line still counts 3.
    initializer->initSettings->modules.push_back(nullptr);
    initializer->initSettings->modules.push_back(std::make_unique<CountingModule>("Tween", 0, order));
    StartLoading();
    bool completed = false;
    GameLoading::OnLoadingCompleted.Subscribe([&] { completed = true; });

    // Twenty frames are enough for the first module's three-frame wait and the scene load, but far
    // from the two seconds the screen is held.
    Frames(20);
    EXPECT_THAT(order,
                ElementsAre("Save Controller start", "Save Controller end", "Tween start", "Tween end"));
    EXPECT_EQ(log.Count("[ProjectInitSettings]: Initializing module \"Save Controller\"."), 1);
    EXPECT_EQ(log.Count("[ProjectInitSettings]: Module \"Save Controller\" initialized."), 1);
    EXPECT_EQ(
        log.Count(LogLevel::Warning, "[ProjectInitSettings]: Module at index 1 is null — slot is empty."), 1);
    EXPECT_EQ(log.Count("[ProjectInitSettings]: All 3 modules initialized."), 1);
    EXPECT_EQ(gameSceneBuilds, 1) << "the scene itself loads within a few frames";
    EXPECT_TRUE(GameLoading::IsActive()) << "but the screen stays for 2 s of real time";

    Seconds(2.0);
    EXPECT_TRUE(completed);
    EXPECT_FALSE(GameLoading::IsActive());
    EXPECT_EQ(graphics->finished, 1);
    ASSERT_FALSE(graphics->states.empty());
    EXPECT_EQ(graphics->states.front(), std::make_pair(0.1f, std::string("Loading..")))
        << "with no loading steps progress starts at 0.1";
    EXPECT_EQ(graphics->states.back(), std::make_pair(1.0f, std::string("Completed")));
}

TEST_F(GameLoadingTest, TheFadeOutRunsInsideTheTwoSecondsCountedFromStart)
{
    // The screen is told to finish at 2.0 - 0.6 = 1.4 s. The two waits bracket that moment: 1.3 s
    // lies before it and 1.3 + 0.2 = 1.5 s after it.
    record.hideDuration = 0.6f;
    StartLoading();
    Seconds(1.3);
    EXPECT_EQ(graphics->finished, 0);
    Seconds(0.2);
    EXPECT_EQ(graphics->finished, 1) << "the fade starts 0.6 s before the two seconds are up";
    // Matches the logged time only up to its first decimal, so the exact frame does not matter.
    EXPECT_TRUE(log.Contains("[Loading]: finished 1.4"));
}

TEST_F(GameLoadingTest, ManualModeWaitsForReadyAndWarnsOnceAfterTenSeconds)
{
    StartLoading(true);
    // Well past both the two-second hold and the ten-second limit. The exact count of 1 below
    // shows that the message is not repeated on later frames.
    Seconds(15.0);
    EXPECT_TRUE(GameLoading::IsActive());
    EXPECT_EQ(log.Count(LogLevel::Error,
                        "[Loading]: Seems like you forget to call MarkAsReadyToHide method to "
                        "finish the loading process."),
              1);
    GameLoading::MarkAsReadyToHide();
    // The two-second minimum is long over and no fade is set, so the screen needs only a couple of
    // frames to notice the mark and go.
    Frames(2);
    EXPECT_FALSE(GameLoading::IsActive());
}

TEST_F(GameLoadingTest, ConsentTasksSkipAndEveryKitHearsConsentOnce)
{
    // Both consent tasks take their skip path, one because its package is absent and one because
    // it is switched off here. Consent must still be passed on, and once in total, not once per
    // task.
    GameObject* sdkObject = GameObject::Create("SDK", &startup->GetTransform());
    auto* sdk = sdkObject->AddComponent<SDKInitializer>();
    auto* listener = sdkObject->AddComponent<ConsentListener>();
    sdkObject->AddComponent<ATTTaskBehavior>();
    sdkObject->AddComponent<UMPTaskBehavior>()->isUMPEnabled = false;
    initializer->sdkInitializer = sdk;
    StartLoading();
    Seconds(3.0);
    EXPECT_EQ(listener->consents, 1);
    EXPECT_TRUE(sdk->IsCompleted());
    EXPECT_EQ(log.Count("[Loading] ATT package has not been imported. Skipping task."), 1);
    EXPECT_EQ(log.Count("[Loading]: UMP is disabled, skipping task."), 1);
    EXPECT_FALSE(GameLoading::IsActive());
}

TEST_F(GameLoadingTest, MissingPiecesAreLoggedAndSkipped)
{
    // The Initializer is left bare. The absent SDKInitializer is reported twice under different
    // levels, as an error for consent and as a warning for the SDKs, so each count checks level
    // and text together.
    StartLoading();
    Seconds(3.0);
    EXPECT_EQ(
        log.Count(LogLevel::Warning, "[Initializer]: EventSystem is not assigned — input may not work."), 1);
    EXPECT_EQ(
        log.Count(
            LogLevel::Error,
            "[Initializer]: SDKInitializer is not assigned — consent providers will not be registered."),
        1);
    EXPECT_EQ(log.Count(LogLevel::Error,
                        "[Initializer]: InitSettings is not assigned — modules will not be initialized."),
              1);
    EXPECT_EQ(log.Count(LogLevel::Warning,
                        "[Initializer]: SDKInitializer is not assigned — SDKs will not be initialized."),
              1);
    EXPECT_FALSE(GameLoading::IsActive());
}

TEST_F(GameLoadingTest, FailingStepBlocksBehindRetryUntilARetrySucceeds)
{
    ProbeServer probe;
    // Set before StartLoading, as the step probes this address during start-up; the server answers
    // 503 until made healthy.
    NetworkConnection::SERVER_URL = probe.Url();
    startup->AddComponent<NetworkLoadingStep>();
    StartLoading();

    // Each pass sleeps 2 ms of real time so that the HTTP answer can arrive, giving at least 1.2 s
    // over 600 passes. It gives up silently, so the check after each call has to catch a timeout.
    auto runUntil = [&](auto condition)
    {
        for (int i = 0; i < 600 && !condition(); ++i)
        {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    };
    runUntil([&] { return graphics->errorShown; });
    ASSERT_THAT(graphics->errors, ElementsAre("Connection error"));
    // With a loading step present progress starts at 0, not at the 0.1 seen without steps.
    EXPECT_EQ(graphics->states.front(), std::make_pair(0.0f, std::string("Checking connection..")));

    GameLoading::RetryConnection(); // still failing
    // Waits for a second entry and not for errorShown, which may still be set from the first
    // failure.
    runUntil([&] { return graphics->errors.size() == 2; });
    EXPECT_EQ(graphics->errors.size(), 2u);
    EXPECT_EQ(gameSceneBuilds, 0) << "start-up does not pass a failed step";

    probe.healthy = true;
    GameLoading::RetryConnection();
    runUntil([&] { return gameSceneBuilds == 1; });
    EXPECT_EQ(gameSceneBuilds, 1);
    // Longer than the two-second hold, whatever part of it the retries have already used up.
    Seconds(2.5);
    EXPECT_FALSE(GameLoading::IsActive());
    // The address is static and this fixture's TearDown does not reset it.
    NetworkConnection::SERVER_URL = "https://example.com/";
}
