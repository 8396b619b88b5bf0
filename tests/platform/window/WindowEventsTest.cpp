/*
 * Feeds hand-made SDL events through WindowEvents::Handle and checks what comes out: the pointer
 * and click state in the static InputActions, pause and focus callbacks on a component, a quit
 * request on the engine, and a resize flag. Small helpers build the events and the fixture sends
 * them to one WindowEvents object, whose state carries over from event to event within a test. The
 * last test drives InputActions directly, with no engine or window events.
 */
#include "platform/core/GameObject.h"
#include "platform/input/InputActions.h"
#include "platform/window/WindowEvents.h"
#include "support/EngineFixture.h"

#include <SDL2/SDL.h>
#include <gmock/gmock.h>

#include <string>
#include <vector>

using namespace Orchardine::Platform;
using Orchardine::Testing::EngineFixture;
using ::testing::ElementsAre;

namespace
{
std::vector<std::string> calls;

class AppStateRecorder : public Component
{
protected:
    void OnApplicationPause(bool paused) override { calls.push_back(paused ? "pause" : "resume"); }
    void OnApplicationFocus(bool focused) override { calls.push_back(focused ? "focus" : "blur"); }
};

// SDL_Event is a union, so the coordinates must go into the member that fits the type: motion for
// movement, button for presses and releases. They are window points counted from the top left.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT)
{
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION)
    {
        event.motion.x = x;
        event.motion.y = y;
        event.motion.which = which;
    }
    else
    {
        event.button.x = x;
        event.button.y = y;
        event.button.which = which;
        event.button.button = button;
    }
    return event;
}

// Touch coordinates are fractions of the window from the top left, not points; the id tells one
// finger from another.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y)
{
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = id;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

SDL_Event WindowEvent(Uint8 what)
{
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    return event;
}

class WindowEventsTest : public EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        calls.clear();
        // InputActions is static and outlives a test, so a click left held would still be held in
        // the next one.
        InputActions::Reset();
        // A window of 270 x 480 points drawn at 540 x 960 pixels.
        events.SetSizes({270, 480}, {540, 960});
        GameObject::Create("recorder")->AddComponent<AppStateRecorder>();
        Frames(1); // started, so it receives application events
    }
    void TearDown() override
    {
        InputActions::Reset();
        EngineFixture::TearDown();
    }
    void Send(const SDL_Event& event) { events.Handle(event, *engine); }

    WindowEvents events;
};
} // namespace

TEST_F(WindowEventsTest, MouseBecomesPointAndClickInBottomUpPixels)
{
    Send(Mouse(SDL_MOUSEMOTION, 10, 20));
    // The scale is 540 / 270 = 2 and y is flipped: (10, 20) points are (20, 40) pixels from the
    // top, so y is 920 from the bottom.
    EXPECT_EQ(InputActions::PointerPosition(), glm::vec2(20, 960 - 40));
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 100, 400));
    EXPECT_TRUE(InputActions::Click().WasPressedThisFrame());
    EXPECT_TRUE(InputActions::Click().IsPressed());
    // The press moves the pointer by itself, without a motion event: (100, 400) becomes (200,
    // 800), and 960 - 800 = 160.
    EXPECT_EQ(InputActions::PointerPosition(), glm::vec2(200, 160));
    // A new input frame drops the pressed-this-frame mark but keeps the button held.
    InputActions::BeginFrame();
    EXPECT_FALSE(InputActions::Click().WasPressedThisFrame()) << "pressed only in the frame it happened";
    EXPECT_TRUE(InputActions::Click().IsPressed());
    Send(Mouse(SDL_MOUSEBUTTONUP, 100, 400, 0, SDL_BUTTON_RIGHT));
    EXPECT_TRUE(InputActions::Click().IsPressed()) << "other buttons do not click";
    Send(Mouse(SDL_MOUSEBUTTONUP, 101, 400));
    EXPECT_TRUE(InputActions::Click().WasReleasedThisFrame());
    EXPECT_FALSE(InputActions::Click().IsPressed());
}

TEST_F(WindowEventsTest, FirstFingerClicksAndSynthesizedMouseIsIgnored)
{
    Send(Finger(SDL_FINGERDOWN, 7, 0.25f, 0.75f));
    EXPECT_TRUE(InputActions::Click().WasPressedThisFrame());
    // 0.25 * 540 = 135, and 0.75 * 960 = 720 from the top, which is 240 from the bottom.
    EXPECT_EQ(InputActions::PointerPosition(), glm::vec2(135, 240));
    // SDL's mouse copy of the touch, and a second finger, change nothing.
    Send(Mouse(SDL_MOUSEBUTTONUP, 0, 0, SDL_TOUCH_MOUSEID));
    Send(Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f));
    Send(Finger(SDL_FINGERUP, 8, 0.9f, 0.9f));
    EXPECT_TRUE(InputActions::Click().IsPressed());
    EXPECT_EQ(InputActions::PointerPosition(), glm::vec2(135, 240));
    Send(Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f));
    EXPECT_EQ(InputActions::PointerPosition(), glm::vec2(270, 480));
    Send(Finger(SDL_FINGERUP, 7, 0.5f, 0.5f));
    EXPECT_FALSE(InputActions::Click().IsPressed());
    EXPECT_TRUE(InputActions::Click().WasReleasedThisFrame());
}

TEST_F(WindowEventsTest, MinimiseAndFocusReachComponentsOncePerChange)
{
    Send(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    Send(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
    Send(WindowEvent(SDL_WINDOWEVENT_HIDDEN));
    Send(WindowEvent(SDL_WINDOWEVENT_RESTORED));
    Send(WindowEvent(SDL_WINDOWEVENT_SHOWN));
    Send(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    // Six events give four calls: minimised and hidden share one pause, restored and shown share
    // one resume.
    EXPECT_THAT(calls, ElementsAre("blur", "pause", "resume", "focus"));
    EXPECT_FALSE(engine->QuitRequested());
}

TEST_F(WindowEventsTest, ClosingPausesBeforeQuitting)
{
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Send(quit);
    // No focus or minimise event was sent, so SDL_QUIT alone must bring both calls, in this order.
    EXPECT_THAT(calls, ElementsAre("blur", "pause"));
    EXPECT_TRUE(engine->QuitRequested());
    calls.clear();
    Send(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_TRUE(calls.empty()) << "already paused";
}

TEST_F(WindowEventsTest, ResizeIsReported)
{
    EXPECT_FALSE(events.TakeResized());
    Send(WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED));
    // Taking the flag clears it, so one size change is reported once.
    EXPECT_TRUE(events.TakeResized());
    EXPECT_FALSE(events.TakeResized());
}

TEST(InputActionTest, DisabledActionsReadAsIdleAndUnknownNamesAreNone)
{
    InputActions::Reset();
    InputActions::PressAt({5, 6});
    InputAction* click = InputActions::FindAction("Click");
    ASSERT_EQ(click, &InputActions::Click());
    // Disabling hides the held press without releasing it, so it reads as pressed again after
    // Enable().
    click->Disable();
    EXPECT_FALSE(click->IsPressed());
    EXPECT_FALSE(click->WasPressedThisFrame());
    click->Enable();
    EXPECT_TRUE(click->IsPressed());
    EXPECT_EQ(InputActions::FindAction("Point")->ReadVector2(), glm::vec2(5, 6));
    EXPECT_EQ(InputActions::FindAction("Jump"), nullptr);
    // There is no fixture here to reset the static state, so the test does it itself.
    InputActions::Reset();
}
