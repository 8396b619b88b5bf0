/*
 * Checks the toast message, the loading panel and the spinner behind the static SystemMessage
 * calls. The fixture builds the canvas below the start-up object, registers its behaviour through
 * PreInit and then sets the time scale to 0, so any animation that depended on game time would
 * stand still. Tests call the facade, advance time with Seconds and read the widgets. The
 * registration is static and has to be removed after each test; the facade test without a fixture
 * relies on finding nothing registered.
 */
#include "core/startup/SystemMessage.h"
#include "core/startup/SystemMessagePreInitializer.h"
#include "core/startup/ui/SpinnerBehavior.h"
#include "core/startup/ui/SystemMessageBehavior.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"

#include <gmock/gmock.h>

#include <cmath>

using namespace Orchardine;
using namespace Orchardine::Platform;
using Orchardine::Testing::EngineFixture;

namespace
{
// The start-up object with the message canvas below it (built inactive, as authored), registered
// through the pre-initialiser. The game is frozen: every message animation runs on real time.
class SystemMessageTest : public EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        startup = GameObject::Create("Initializer");
        preInitializer = startup->AddComponent<SystemMessagePreInitializer>();
        // Placed below the start-up object because the pre-initialiser looks for the
        // implementation among its children.
        GameObject* ui = Child(*startup, "System Messages");
        // Inactive until the panels, texts and button are assigned, so the behaviour does not wake
        // up with empty fields.
        ui->SetActive(false);
        ui->AddComponent<Canvas>();
        ui->AddComponent<CanvasScaler>();
        behavior = ui->AddComponent<SystemMessageBehavior>();
        GameObject* panel = Child(*ui, "Message");
        panel->AddComponent<Image>();
        behavior->messageButton = panel->AddComponent<Button>();
        behavior->messagePanel = panel;
        text = Child(*panel, "Text")->AddComponent<Text>();
        behavior->messageText = text;
        GameObject* loading = Child(*ui, "Loading");
        behavior->loadingPanel = loading;
        loadingText = Child(*loading, "Status")->AddComponent<Text>();
        behavior->loadingText = loadingText;
        spinner = Child(*loading, "Spinner");
        behavior->loadingSpinner = spinner;
        ui->SetActive(true);
        // Registers the behaviour with the facade, so it has to follow the wiring and come before
        // a test's first SystemMessage call.
        preInitializer->PreInit();
        Time::SetTimeScale(0.0f);
    }

    void TearDown() override
    {
        // Must happen before the engine is torn down, or the static facade would keep pointing at
        // a destroyed behaviour.
        SystemMessage::Unregister(behavior);
        EngineFixture::TearDown();
    }

    static GameObject* Child(GameObject& parent, const std::string& name)
    {
        GameObject* object = GameObject::Create(name, &parent.GetTransform());
        object->AddComponent<RectTransform>();
        return object;
    }

    // Reads the group that the behaviour provides, as SetUp adds none to the panel.
    float Alpha() const { return behavior->MessageGroup()->Alpha(); }

    GameObject* startup = nullptr;
    SystemMessagePreInitializer* preInitializer = nullptr;
    SystemMessageBehavior* behavior = nullptr;
    Text* text = nullptr;
    Text* loadingText = nullptr;
    GameObject* spinner = nullptr;
};
} // namespace

TEST_F(SystemMessageTest, InitHidesBothPanelsAndGivesTheMessageAGroup)
{
    EXPECT_FALSE(behavior->IsMessageShown());
    EXPECT_FALSE(behavior->IsLoadingPanelShown());
    // SetUp gives the panel no CanvasGroup, so this one comes from the behaviour, and it must sit
    // on the message panel itself to fade the whole message.
    ASSERT_NE(behavior->MessageGroup(), nullptr);
    EXPECT_EQ(&behavior->MessageGroup()->GetGameObject(), behavior->messagePanel.Get());
}

TEST_F(SystemMessageTest, ToastStaysForItsDurationThenFadesWithCircOut)
{
    SystemMessage::ShowMessage("Saved", 1.0f);
    EXPECT_TRUE(behavior->IsMessageShown());
    EXPECT_EQ(text->GetText(), "Saved");
    EXPECT_EQ(Alpha(), 1.0f);
    // Just inside the one-second duration, before the fade may start.
    Seconds(0.95);
    EXPECT_EQ(Alpha(), 1.0f) << "untouched for its duration";

    Seconds(0.3);                                    // 0.25 s into the 0.5 s fade
    float expected = 1.0f - std::sqrt(1.0f - 0.25f); // 1 - CircOut(0.5)
    // Comes to about 0.13, where a linear fade would be at 0.5, so the tolerance is narrow enough
    // to tell the two curves apart.
    EXPECT_NEAR(Alpha(), expected, 0.05f);
    EXPECT_TRUE(behavior->IsMessageShown());
    // Now 1.55 s after the call, just past the end at 1.0 + 0.5 s.
    Seconds(0.3);
    EXPECT_FALSE(behavior->IsMessageShown());
}

TEST_F(SystemMessageTest, NewToastRestartsTheTimerAndAClickDismissesItSooner)
{
    SystemMessage::ShowMessage("first", 1.0f);
    Seconds(0.8);
    SystemMessage::ShowMessage("second", 1.0f);
    // 1.6 s after the first message, whose own fade would have run from 1.0 to 1.5 s and hidden
    // the panel. The second is only 0.8 s into its one second, so full alpha shows that the timer
    // was restarted.
    Seconds(0.8);
    EXPECT_EQ(text->GetText(), "second");
    EXPECT_EQ(Alpha(), 1.0f) << "the first message's fade was stopped";

    behavior->messageButton.Get()->OnClick().Invoke();
    Seconds(0.15);
    EXPECT_LT(Alpha(), 1.0f);
    // 0.35 s after the click and 1.15 s into the second message. Its normal fade would last until
    // 1.5 s, so only the click can have hidden it by now.
    Seconds(0.2); // 0.3 s dismiss
    EXPECT_FALSE(behavior->IsMessageShown());
}

TEST_F(SystemMessageTest, LoadingPanelBlocksToastsAndTurnsItsSpinnerClockwise)
{
    // Five seconds is far longer than the test waits before the panel opens, so the message cannot
    // have run out on its own.
    SystemMessage::ShowMessage("hello", 5.0f);
    SystemMessage::ShowLoadingPanel();
    EXPECT_TRUE(behavior->IsLoadingPanelShown());
    EXPECT_FALSE(behavior->IsMessageShown()) << "the message gives way to the panel";
    SystemMessage::ShowMessage("ignored", 1.0f);
    EXPECT_FALSE(behavior->IsMessageShown());
    // The refused message must not even change the text, or it would turn up later under another
    // message's display.
    EXPECT_EQ(text->GetText(), "hello");
    SystemMessage::ChangeLoadingMessage("Loading ad..");
    EXPECT_EQ(loadingText->GetText(), "Loading ad..");

    Seconds(1.0);
    // Euler angles may come back negative or as 0 to 360. Adding 360 and taking the remainder
    // makes both forms equal: -50 and 310 each give 310.
    float angle = std::fmod(spinner->GetTransform().LocalEulerAngles().z + 360.0f, 360.0f);
    EXPECT_NEAR(angle, 360.0f - 50.0f, 1.0f) << "50 degrees a second, clockwise";

    SystemMessage::HideLoadingPanel();
    EXPECT_FALSE(behavior->IsLoadingPanelShown());
    // Hiding the panel lifts the block, and the next message shows again.
    SystemMessage::ShowMessage("after", 1.0f);
    EXPECT_TRUE(behavior->IsMessageShown());
}

TEST(SystemMessageFacade, WithoutAnImplementationEachCallWarns)
{
    // There is no fixture here to supply a log, so the test captures its own. The console is
    // silenced for the four expected warnings and switched back on afterwards, as that setting is
    // global.
    Platform::LogCapture log;
    Platform::Log::SetConsoleEnabled(false);
    SystemMessage::ShowMessage("x", 1.0f);
    SystemMessage::ShowLoadingPanel();
    SystemMessage::ChangeLoadingMessage("x");
    SystemMessage::HideLoadingPanel();
    Platform::Log::SetConsoleEnabled(true);
    // Exactly one warning per call, each naming its own operation; the name is added to a failure
    // so the wrong one can be found.
    for (const char* operation :
         {"ShowMessage", "ShowLoadingPanel", "ChangeLoadingMessage", "HideLoadingPanel"})
        EXPECT_EQ(log.Count(LogLevel::Warning, std::string("[System Message]: ") + operation +
                                                   " called but module is not initialized."),
                  1)
            << operation;
}

TEST_F(EngineFixture, SystemMessagePreInitializerWithoutAnImplementationWarns)
{
    // The object has no children, so the search for an implementation comes up empty.
    GameObject::Create("Initializer")->AddComponent<SystemMessagePreInitializer>()->PreInit();
    EXPECT_EQ(log.Count(LogLevel::Warning,
                        "[Initializer]: No ISystemMessage found in children — system popups will "
                        "not work."),
              1);
}

TEST_F(EngineFixture, SpinnerTurnsClockwiseOnRealTimeWhileTheGameIsFrozen)
{
    auto* spinner = GameObject::Create("Spinner")->AddComponent<SpinnerBehavior>();
    spinner->degreesPerSecond = 90.0f;
    Time::SetTimeScale(0.0f);
    Seconds(1.0);
    // After one second at 90 degrees clockwise the z angle is -90, which this brings into the 0 to
    // 360 range as 270. An anticlockwise turn would give 90, and a spinner tied to game time would
    // stay at 0.
    float angle = std::fmod(spinner->GetTransform().LocalEulerAngles().z + 360.0f, 360.0f);
    EXPECT_NEAR(angle, 270.0f, 1.0f);
}
