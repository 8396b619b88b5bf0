/*
 * Runs the application, mostly headless, and checks its frame loop, screenshots, pause handling,
 * choice of drawing mode and default window size. A test creates an Application from launch
 * options, calls Init, then adds its objects and drives frames with Run or StepFrame. Runs with a
 * screenshot need an offscreen device and are skipped when Init fails, while headless runs without
 * one draw nothing and must succeed.
 */
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/ImageFile.h"
#include "platform/render/Screen.h"
#include "platform/window/Application.h"
#include "platform/window/Window.h"
#include "support/TempDir.h"

#include <SDL2/SDL.h>
#include <gmock/gmock.h>

using namespace Orchardine::Platform;
using Orchardine::Testing::TempDir;

namespace
{
LaunchOptions Headless(int width, int height, long frames, std::string screenshot = {})
{
    LaunchOptions options;
    options.headless = true;
    options.width = width;
    options.height = height;
    options.frames = frames;
    options.screenshotFile = std::move(screenshot);
    return options;
}

class PauseRecorder : public Component
{
public:
    // Kept in order of arrival, so a missed or repeated call shows as a different list.
    std::vector<bool> pauses;

protected:
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
};

class ApplicationTest : public ::testing::Test
{
protected:
    void SetUp() override { Log::SetConsoleEnabled(false); }
    void TearDown() override
    {
        // The screen size is static and would otherwise carry over into the next test.
        Screen::SetSize(540, 960);
        Log::SetConsoleEnabled(true);
    }
    TempDir dir;
};
} // namespace

TEST_F(ApplicationTest, HeadlessScreenshotHasExactlyTheRequestedSizeAndShowsTheFrame)
{
    auto file = dir / "shot.png";
    Application app(Headless(123, 77, 3, file.string()));
    std::string error;
    if (!app.Init(error)) GTEST_SKIP() << "no EGL device for offscreen drawing: " << error;
    EXPECT_EQ(app.Mode(), RenderMode::Offscreen);
    auto* camera = GameObject::Create("Main Camera")->AddComponent<Camera>();
    camera->SetBackgroundColor(Color::FromRgb(0x3366CC));
    int frames = 0;
    EXPECT_EQ(app.Run([&] { ++frames; }), 0);
    EXPECT_EQ(frames, 3);
    EXPECT_GT(app.GetEngine().FixedStepCount(), 0) << "the manual clock stepped the physics too";

    ImageFile::Image image;
    ASSERT_TRUE(ImageFile::Read(file, image, error)) << error;
    EXPECT_EQ(image.width, 123);
    EXPECT_EQ(image.height, 77);
    // The first four bytes are the first pixel in RGBA order. The scene holds only the camera, so
    // the pixel must be the opaque background colour.
    EXPECT_THAT(std::vector<std::uint8_t>(image.rgba.begin(), image.rgba.begin() + 4),
                ::testing::ElementsAre(0x33, 0x66, 0xCC, 0xFF));
}

// A browser tab that is hidden draws no more frames, and a closing page has none left: the pause
// (and the save it brings) must come the moment SDL sees the event, not with the next frame.
TEST_F(ApplicationTest, PauseReachesComponentsWithoutWaitingForAFrame)
{
    Application app(Headless(32, 32, 2, (dir / "shot.png").string()));
    std::string error;
    if (!app.Init(error)) GTEST_SKIP() << "no EGL device for offscreen drawing: " << error;
    auto* recorder = GameObject::Create("Recorder")->AddComponent<PauseRecorder>();
    app.StepFrame();
    SDL_Event event{};
    event.type = SDL_APP_WILLENTERBACKGROUND;
    // SDL runs event watches inside SDL_PushEvent, so a reaction can come before the queue is
    // polled. No StepFrame may stand between this push and the check.
    SDL_PushEvent(&event);
    EXPECT_EQ(recorder->pauses, std::vector<bool>{true}) << "paused before any frame ran";
    event.type = SDL_APP_DIDENTERFOREGROUND;
    SDL_PushEvent(&event);
    app.StepFrame(); // the queued events are not handled a second time
    // Handling the events again from the queue would make four entries instead of two.
    EXPECT_EQ(recorder->pauses, (std::vector<bool>{true, false}));
}

TEST_F(ApplicationTest, UnwritableScreenshotFailsTheRunWithAMessage)
{
    // The folder inside the temporary directory does not exist. Init still succeeds, and the
    // failure shows only in the exit code and the screenshot flag.
    Application app(Headless(32, 32, 1, (dir / "missing/folder/shot.png").string()));
    std::string error;
    if (!app.Init(error)) GTEST_SKIP() << "no EGL device for offscreen drawing: " << error;
    EXPECT_EQ(app.Run(), 1);
    EXPECT_FALSE(app.LastScreenshotWritten());
}

TEST_F(ApplicationTest, HeadlessWithoutScreenshotDrawsNothingAndStopsAtTheLimit)
{
    LaunchOptions options = Headless(0, 0, 0);
    // With the frame limit gone, only the half second ends the run. It must take 30 frames, a step
    // of 1/60 s each, however fast the machine is.
    options.frames.reset();
    options.seconds = 0.5;
    Application app(options);
    std::string error;
    ASSERT_TRUE(app.Init(error)) << error;
    EXPECT_EQ(app.Mode(), RenderMode::Null);
    // A width and height of 0 fall back to 540 × 960.
    EXPECT_EQ(app.FrameSize(), glm::ivec2(540, 960));
    int frames = 0;
    EXPECT_EQ(app.Run([&] { ++frames; }), 0);
    EXPECT_EQ(frames, 30);
    EXPECT_FALSE(app.RequestScreenshot(dir / "x.png", error));
    EXPECT_THAT(error, ::testing::HasSubstr("draws no pixels"));
}

TEST_F(ApplicationTest, QuitEndsTheRunEarly)
{
    Application app(Headless(0, 0, 100));
    std::string error;
    ASSERT_TRUE(app.Init(error)) << error;
    int frames = 0;
    app.Run(
        [&]
        {
            // The fourth frame asks to quit and no fifth may begin, far short of the limit of 100.
            if (++frames == 4) app.GetEngine().RequestQuit();
        });
    EXPECT_EQ(frames, 4);
}

TEST(ApplicationModeTest, ChoosesTheDrawingFromTheCommandLineAndTheDisplay)
{
    LaunchOptions windowed, headless, shot;
    headless.headless = true;
    shot.headless = true;
    shot.screenshotFile = "a.png";
    // The second argument says whether a display is available. Headless draws nothing unless a
    // screenshot needs pixels.
    EXPECT_EQ(Application::ChooseMode(windowed, true), RenderMode::Window);
    EXPECT_EQ(Application::ChooseMode(windowed, false), RenderMode::Offscreen);
    EXPECT_EQ(Application::ChooseMode(headless, true), RenderMode::Null);
    EXPECT_EQ(Application::ChooseMode(shot, true), RenderMode::Offscreen);
}

struct SizeCase
{
    glm::ivec2 display;
    glm::ivec2 window;
};
class DefaultWindowSize : public ::testing::TestWithParam<SizeCase>
{
};
TEST_P(DefaultWindowSize, IsAPortraitPhoneShapeThatFits)
{
    EXPECT_EQ(Application::DefaultWindowSize(GetParam().display), GetParam().window);
}
// The rows agree with a 9:16 window at 85% of the display's height: 1080 gives 918 high and 516
// wide. For 1024 the width is 870.4 × 9 / 16 = 489.6, so 490; taken from the rounded 870 it would
// be 489. On 400 × 2000 the width decides, with 90% of it giving 360 × 640. The smallest result is
// 270 × 480, and a display of (0, 0) gives 540 × 960.
INSTANTIATE_TEST_SUITE_P(Table, DefaultWindowSize,
                         ::testing::Values(SizeCase{{0, 0}, {540, 960}}, SizeCase{{1920, 1080}, {516, 918}},
                                           SizeCase{{1280, 1024}, {490, 870}},
                                           SizeCase{{2560, 1600}, {765, 1360}},
                                           SizeCase{{400, 2000}, {360, 640}},
                                           SizeCase{{200, 200}, {270, 480}}));

TEST(ApplicationDisplayTest, WithoutADisplayAnUnboundedWindowedRunIsRefused)
{
    if (Window::DisplayAvailable()) GTEST_SKIP() << "a display is available here";
    // There is no fixture here to restore the console. The checks that follow are non-fatal, so
    // the last line is reached even when one fails.
    Log::SetConsoleEnabled(false);
    Application app(LaunchOptions{});
    std::string error;
    EXPECT_FALSE(app.Init(error));
    EXPECT_THAT(error, ::testing::HasSubstr("no display"));
    Log::SetConsoleEnabled(true);
}
