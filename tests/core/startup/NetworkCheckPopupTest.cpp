/*
 * Checks the popup that freezes the game while the network probe fails and lets it go on after a
 * successful retry. The fixture fills in the module's settings, Start runs the module's routine
 * and returns the popup it made, and the tests then advance time until a probe has been answered.
 * Settings must be changed before Start. The request count of the local server shows whether a
 * probe really went out, and the time scale shows whether the game is frozen.
 */
#include "core/startup/NetworkConnection.h"
#include "core/startup/ui/NetworkCheckInitModule.h"
#include "core/startup/ui/NetworkCheckPopup.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineFixture.h"
#include "ProbeServer.h"

#include <gmock/gmock.h>

#include <functional>
#include <thread>

using namespace Orchardine;
using namespace Orchardine::Platform;
using Orchardine::Testing::EngineFixture;
using Orchardine::Testing::ProbeServer;

namespace
{
// The popup made by its init module from a template, watching a probe server on 127.0.0.1.
class NetworkCheckPopupTest : public EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        engine->Scenes().Register(1, "Game", [](Scene&) {});
        module.probeUrl = probe.Url();
        // Probes even though the system reports a network; without it these tests would never
        // reach the server.
        module.forceCheck = true;
        // The builder runs when the module makes its popup, not here. It captures nothing and can
        // call Child only because Child is static.
        module.popupTemplate = ObjectTemplate("Popup",
                                              [](GameObject& root)
                                              {
                                                  root.AddComponent<RectTransform>();
                                                  root.AddComponent<Canvas>();
                                                  root.AddComponent<CanvasScaler>();
                                                  auto* popup = root.AddComponent<NetworkCheckPopup>();
                                                  popup->textObject = Child(root, "Text");
                                                  popup->loadingObject = Child(root, "Spinner");
                                                  GameObject* button = Child(root, "Retry");
                                                  button->AddComponent<Image>();
                                                  popup->retryButton = button->AddComponent<Button>();
                                              });
    }

    void TearDown() override
    {
        // The module's settings end up in static fields, and one test swaps the system's network
        // report, so all of them are put back for the next test.
        NetworkConnection::SERVER_URL = "https://example.com/";
        NetworkConnection::systemReportsNetwork = [] { return true; };
        NetworkCheckPopup::forceCheck = false;
        EngineFixture::TearDown();
    }

    static GameObject* Child(GameObject& parent, const std::string& name)
    {
        GameObject* object = GameObject::Create(name, &parent.GetTransform());
        object->AddComponent<RectTransform>();
        return object;
    }

    // The popup is read straight after the routine is started, with no frame in between, so
    // InitAsync has to create it before its first wait. The result is null when the template holds
    // no popup.
    NetworkCheckPopup* Start()
    {
        GameObject* startup = GameObject::Create("Initializer");
        engine->Routines().Start(module.InitAsync(*startup));
        return module.Popup();
    }

    // Frames with a little real time in between, so that answers from the server can arrive.
    void RunUntil(const std::function<bool()>& condition, int maxFrames = 900)
    {
        for (int i = 0; i < maxFrames && !condition(); ++i)
        {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    bool TextShown(NetworkCheckPopup& popup) { return popup.textObject.Get()->ActiveSelf(); }
    bool SpinnerShown(NetworkCheckPopup& popup) { return popup.loadingObject.Get()->ActiveSelf(); }

    // Each test gets its own server, so request counts start at 0 and the server starts out
    // failing.
    ProbeServer probe;
    NetworkCheckInitModule module;
};
} // namespace

TEST_F(NetworkCheckPopupTest, ModuleMakesOneHiddenPopupThatOutlivesSceneLoads)
{
    NetworkCheckPopup* popup = Start();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetGameObject().Name(), "[Network Check Popup]");
    EXPECT_FALSE(popup->IsShown());
    EXPECT_TRUE(TextShown(*popup));
    EXPECT_FALSE(SpinnerShown(*popup));
    EXPECT_EQ(NetworkConnection::SERVER_URL, probe.Url()) << "the probe address is the module's setting";

    // The popup must survive the scene change as the same object: the module's pointer and a
    // search by name both have to lead to it.
    engine->Scenes().LoadScene(1);
    Frames(1);
    EXPECT_EQ(module.Popup(), popup);
    EXPECT_EQ(GameObject::Find("[Network Check Popup]"), &popup->GetGameObject());
}

TEST_F(NetworkCheckPopupTest, FailedProbeFreezesTheGameUntilARetrySucceedsAndRestoresTheEarlierScale)
{
    NetworkCheckPopup* popup = Start();
    // A scale other than 1, so that restoring the earlier value can be told apart from resetting
    // to normal speed.
    Time::SetTimeScale(0.5f);
    // Stops just short of the first probe, due at 5 s; the failing answer is then awaited below.
    Seconds(4.9);
    EXPECT_EQ(probe.requests, 0) << "the first probe comes after 5 seconds";
    RunUntil([&] { return popup->IsShown(); });
    ASSERT_TRUE(popup->IsShown());
    EXPECT_EQ(Time::TimeScale(), 0.0f);

    // A retry that fails again: the spinner while it runs, then the text once more.
    popup->retryButton.Get()->OnClick().Invoke();
    popup->retryButton.Get()->OnClick().Invoke(); // ignored while the first runs
    EXPECT_TRUE(popup->IsLoading());
    EXPECT_TRUE(SpinnerShown(*popup));
    EXPECT_FALSE(TextShown(*popup));
    RunUntil([&] { return !popup->IsLoading(); });
    // The first probe plus one retry. Had the second click started a retry of its own, the count
    // would be 3.
    EXPECT_EQ(probe.requests, 2);
    EXPECT_TRUE(popup->IsShown());
    EXPECT_TRUE(TextShown(*popup));
    EXPECT_FALSE(SpinnerShown(*popup));
    EXPECT_EQ(Time::TimeScale(), 0.0f);

    probe.healthy = true;
    // Calls the retry directly this time, without going through the button.
    popup->Retry();
    RunUntil([&] { return !popup->IsShown(); });
    EXPECT_FALSE(popup->IsShown());
    // The wait above ends as soon as the popup is hidden, so the time scale gets two more frames
    // to come back.
    Frames(2);
    EXPECT_EQ(Time::TimeScale(), 0.5f) << "the earlier scale, not 1";
    EXPECT_TRUE(TextShown(*popup));

    // The watch goes on: the next probe succeeds and nothing shows.
    int before = probe.requests;
    RunUntil([&] { return probe.requests > before; });
    // The count goes up when the request reaches the server; these frames leave room for a wrong
    // reaction to the answer to show.
    Frames(5);
    EXPECT_FALSE(popup->IsShown());
    EXPECT_EQ(Time::TimeScale(), 0.5f);
}

TEST_F(NetworkCheckPopupTest, ProbesOnlyWhenTheSystemReportsNoNetworkOrACheckIsForced)
{
    // Set before Start, as the module passes its settings on when it runs.
    module.forceCheck = false;
    NetworkCheckPopup* popup = Start();
    // Covers two of the five-second waits, so two chances to probe go by without a request.
    Seconds(11.0);
    EXPECT_EQ(probe.requests, 0) << "the system reports a network: nothing to check";
    EXPECT_FALSE(popup->IsShown());

    // No network at all: the probe answers false after half a second without a request.
    NetworkConnection::systemReportsNetwork = [] { return false; };
    // 360 frames, six seconds at 60 frames a second: enough for a full five-second wait plus the
    // half second until the answer.
    RunUntil([&] { return popup->IsShown(); }, 60 * 6);
    EXPECT_TRUE(popup->IsShown());
    // Still no request, so the popup was raised by the system's report alone.
    EXPECT_EQ(probe.requests, 0);
    EXPECT_EQ(Time::TimeScale(), 0.0f);
}

TEST_F(NetworkCheckPopupTest, TemplateWithoutThePopupIsReported)
{
    // Replaces the fixture's template before Start. The module has to log the problem and leave
    // its popup null.
    module.popupTemplate = ObjectTemplate("Empty", [](GameObject&) {});
    EXPECT_EQ(Start(), nullptr);
    EXPECT_TRUE(log.Contains("[Network Check]: The popup template has no NetworkCheckPopup"));
}
