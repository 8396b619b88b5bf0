/*
 * Runs start-up against the real loading screen and checks its widgets: bar, percentage, message,
 * retry button, fade and background size. StartLoading builds the canvas inactive, wires each
 * widget into LoadingGraphicsBehavior and activates it, after which GameLoading drives the screen
 * while the test advances frames. Where a probe server has to answer, RunUntil mixes simulated
 * frames with short real sleeps. Two tables cover the percentage text and the background's cover
 * scaling.
 */
#include "core/startup/GameLoading.h"
#include "core/startup/Initializer.h"
#include "core/startup/NetworkLoadingStep.h"
#include "core/startup/ui/LoadingGraphicsBehavior.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Screen.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"
#include "ProbeServer.h"

#include <gmock/gmock.h>

#include <thread>

using namespace Orchardine;
using namespace Orchardine::Platform;
using Orchardine::Testing::EngineFixture;
using Orchardine::Testing::ProbeServer;

namespace
{
// Four bytes per pixel, all with the same value: the tests depend on the picture's size, not on
// its content. The casts make the product a size_t calculation before it can overflow an int.
SpritePtr PlainSprite(int width, int height)
{
    std::vector<std::uint8_t> rgba(size_t(width) * size_t(height) * 4, 200);
    return Sprite::FromTexture(Texture::FromRgba(width, height, std::move(rgba)));
}

// The loading screen as the game lays it out: a canvas with a transparency group, a background,
// the bar (fill and percentage), the message and a retry button; GameLoading runs start-up on it.
class LoadingGraphicsTest : public EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // Equal to the canvas reference size, so one canvas unit is one pixel unless a test
        // changes the screen before StartLoading.
        Screen::SetSize(1080, 1920);
        engine->Scenes().Register(1, "Game", [this](Scene&) { ++gameSceneBuilds; });
        GameLoading::LoadingSceneBuildIndex = 1;
        startup = GameObject::Create("Initializer");
        initializer = startup->AddComponent<Initializer>();
    }

    void TearDown() override
    {
        // Both the scene index and the probe address are static, so they are put back here even
        // for tests that did not change them.
        GameLoading::LoadingSceneBuildIndex = -1;
        NetworkConnection::SERVER_URL = "https://example.com/";
        EngineFixture::TearDown();
    }

    GameObject* Child(GameObject& parent, const std::string& name)
    {
        GameObject* object = GameObject::Create(name, &parent.GetTransform());
        object->AddComponent<RectTransform>();
        return object;
    }

    // Builds the screen; GameLoading starts when it is activated.
    void StartLoading(SpritePtr backgroundSprite = PlainSprite(108, 192))
    {
        screen = GameObject::Create("Loading");
        // Kept inactive until the last line: activation makes the screen show its first state,
        // which needs the widget fields below to be set.
        screen->SetActive(false);
        GameObject* ui = Child(*screen, "Canvas");
        ui->AddComponent<Canvas>();
        ui->AddComponent<CanvasScaler>();
        group = ui->AddComponent<CanvasGroup>();
        graphics = ui->AddComponent<LoadingGraphicsBehavior>();
        graphics->canvasGroup = group;
        background = Child(*ui, "Background")->AddComponent<Image>();
        background->SetSprite(std::move(backgroundSprite));
        graphics->backgroundImage = background;
        bar = Child(*ui, "Bar");
        graphics->loadingBar = bar;
        fill = Child(*bar, "Fill")->AddComponent<Image>();
        // A filled image shows progress through its fill amount and keeps its size, which is why
        // the tests read FillAmount.
        fill->SetType(Image::Type::Filled);
        fill->SetFillMethod(Image::FillMethod::Horizontal);
        graphics->loadingBarFill = fill;
        percentage = Child(*bar, "Percentage")->AddComponent<Text>();
        graphics->percentageText = percentage;
        message = Child(*ui, "Message")->AddComponent<Text>();
        graphics->loadingText = message;
        GameObject* retryObject = Child(*ui, "Retry");
        retryObject->AddComponent<Image>();
        retry = retryObject->AddComponent<Button>();
        graphics->retryButton = retry;
        auto* loading = screen->AddComponent<GameLoading>();
        loading->initializer = initializer;
        screen->SetActive(true);
    }

    // Ends when the condition holds or after 600 frames, without reporting which. The callers
    // check the outcome afterwards.
    void RunUntil(const std::function<bool()>& condition)
    {
        for (int i = 0; i < 600 && !condition(); ++i)
        {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    int gameSceneBuilds = 0;
    GameObject* startup = nullptr;
    Initializer* initializer = nullptr;
    GameObject* screen = nullptr;
    LoadingGraphicsBehavior* graphics = nullptr;
    CanvasGroup* group = nullptr;
    Image* background = nullptr;
    GameObject* bar = nullptr;
    Image* fill = nullptr;
    Text* percentage = nullptr;
    Text* message = nullptr;
    Button* retry = nullptr;
};

// One row of the percentage table: a progress value and the text expected for it.
struct PercentageCase
{
    float progress;
    const char* text;
};
// Needs no engine fixture, since FormatPercentage is static and works on the number alone.
class LoadingPercentage : public ::testing::TestWithParam<PercentageCase>
{
};
} // namespace

TEST_P(LoadingPercentage, IsProgressTimesHundredWithoutDecimals)
{
    EXPECT_EQ(LoadingGraphicsBehavior::FormatPercentage(GetParam().progress), GetParam().text);
}

// The rows pin rounding and clamping: 0.004 gives 0.4 and rounds down to 0, 0.556 gives 55.6 and
// rounds up to 56, 0.996 already reads 100%, and values outside 0 to 1 stop at 0% and 100%.
INSTANTIATE_TEST_SUITE_P(Table, LoadingPercentage,
                         ::testing::Values(PercentageCase{0.0f, "0%"}, PercentageCase{0.1f, "10%"},
                                           PercentageCase{0.004f, "0%"}, PercentageCase{0.556f, "56%"},
                                           PercentageCase{0.996f, "100%"}, PercentageCase{1.0f, "100%"},
                                           PercentageCase{1.5f, "100%"}, PercentageCase{-0.2f, "0%"}));

TEST_F(LoadingGraphicsTest, ShowsEachStageOfStartUpAndFadesOutInRealTime)
{
    StartLoading();
    // Read before a single frame has run, so these values come from the activation itself.
    EXPECT_EQ(message->GetText(), "Loading..") << "Init shows progress 0";
    EXPECT_EQ(percentage->GetText(), "0%");
    EXPECT_FALSE(retry->GetGameObject().ActiveSelf());
    EXPECT_TRUE(bar->ActiveSelf());

    Frames(3);
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.1f) << "no loading steps: straight to 0.1";
    EXPECT_EQ(percentage->GetText(), "10%");

    // The scene is loaded by now, but the hold is not over, so the screen must still be fully up.
    Seconds(1.2);
    EXPECT_EQ(gameSceneBuilds, 1);
    EXPECT_FALSE(graphics->IsFadingOut()) << "up for 2 seconds from the start, the fade included";
    RunUntil([&] { return graphics->IsFadingOut(); });
    // The fade is counted back from the two-second mark. The tolerance allows for the wait ending
    // on a whole frame.
    EXPECT_NEAR(Time::UnscaledTime(), 2.0 - LoadingGraphicsBehavior::FADE_DURATION, 0.05);
    EXPECT_FLOAT_EQ(fill->FillAmount(), 1.0f);
    EXPECT_EQ(percentage->GetText(), "100%");
    EXPECT_EQ(message->GetText(), "Completed");
    ASSERT_TRUE(graphics->IsFadingOut());

    // The fade runs on real time, also when the game is frozen.
    Time::SetTimeScale(0.0f);
    // Taken while the screen still exists. After the fade the raw pointer may dangle, and only the
    // weak reference can be asked whether the object is alive.
    WeakRef<GameObject> loadingObject(screen);
    Seconds(0.3);
    EXPECT_NEAR(group->Alpha(), 0.5f, 0.05f);
    EXPECT_TRUE(GameLoading::IsActive()) << "the screen is up until the fade has ended";
    // 0.3 + 0.35 = 0.65 s of fade in total, past its end. The object itself is given one more
    // frame to be destroyed.
    Seconds(0.35);
    EXPECT_FALSE(GameLoading::IsActive());
    Frames(1);
    EXPECT_FALSE(loadingObject.IsAlive()) << "the loading object goes once faded";
}

TEST_F(LoadingGraphicsTest, FailedStepSwapsTheBarForTheRetryButtonUntilARetrySucceeds)
{
    ProbeServer probe;
    NetworkConnection::SERVER_URL = probe.Url();
    startup->AddComponent<NetworkLoadingStep>();
    StartLoading();
    RunUntil([&] { return retry->GetGameObject().ActiveSelf(); });
    ASSERT_TRUE(retry->GetGameObject().ActiveSelf());
    EXPECT_FALSE(bar->ActiveSelf());
    EXPECT_EQ(message->GetText(), "Connection error");

    retry->OnClick().Invoke(); // the probe still fails
    // The server counts a request before its answer gets back to the screen, so the count alone
    // would end the wait too early. The button must be showing again as well.
    RunUntil([&] { return probe.requests == 2 && retry->GetGameObject().ActiveSelf(); });
    EXPECT_EQ(probe.requests, 2) << "the button asks for a retry";
    EXPECT_EQ(message->GetText(), "Connection error");

    probe.healthy = true;
    retry->OnClick().Invoke();
    RunUntil([&] { return gameSceneBuilds == 1; });
    EXPECT_EQ(gameSceneBuilds, 1);
    // The successful retry brings the bar back and removes the button, and the screen is still up
    // with the scene already built.
    EXPECT_TRUE(bar->ActiveSelf());
    EXPECT_FALSE(retry->GetGameObject().ActiveSelf());
    EXPECT_EQ(message->GetText(), "Loading..");
}

namespace
{
// One row of the cover table: screen and picture in pixels, and the background size expected from
// them.
struct CoverCase
{
    glm::ivec2 screen;
    glm::ivec2 picture;
    glm::vec2 size; // in canvas units (reference 1080 x 1920, fitted to the screen)
};
// Uses WithParamInterface because the fixture already derives from the test base class;
// TestWithParam would bring in that base a second time.
class BackgroundCover : public LoadingGraphicsTest, public ::testing::WithParamInterface<CoverCase>
{
};
} // namespace

TEST_P(BackgroundCover, KeepsThePicturesProportionsAndLeavesNoEdgeUncovered)
{
    const CoverCase& c = GetParam();
    // Replaces the size from SetUp and has to come before StartLoading, so that the canvas is
    // built for this screen.
    Screen::SetSize(c.screen.x, c.screen.y);
    StartLoading(PlainSprite(c.picture.x, c.picture.y));
    Frames(1);
    glm::vec2 size = background->GetRectTransform().SizeDelta();
    EXPECT_NEAR(size.x, c.size.x, 0.5f);
    EXPECT_NEAR(size.y, c.size.y, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Table, BackgroundCover,
                         ::testing::Values(CoverCase{{1080, 1920}, {1080, 1920}, {1080, 1920}},
                                           CoverCase{{1080, 1920}, {400, 400}, {1920, 1920}},
                                           CoverCase{{1920, 1080}, {1080, 1920}, {3413.3f, 6068.1f}},
                                           CoverCase{{720, 1600}, {1080, 1920}, {1350, 2400}}));
