/*
 * Feeds play scripts to the script parser and runner, and checks both the error texts and what the
 * steps do to a live engine. A table of bad scripts covers parsing on its own. The other tests go
 * through Run, which parses the text, ticks the runner before each engine update and hands the
 * runner back so that its error can be read. Steps reach the program through hooks supplied by the
 * test or through the static input state, which handlers on the engine's render event read later
 * in the same frame.
 */
#include "platform/app/ScriptRunner.h"
#include "platform/core/Engine.h"
#include "platform/input/InputActions.h"
#include "platform/render/Screen.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

using namespace Orchardine::Platform;
using Orchardine::Testing::EngineFixture;

struct BadScript
{
    const char* text;
    const char* error;
};

class ScriptRejects : public ::testing::TestWithParam<BadScript>
{
};

// Parse stops at a bad step and reports it as file, line and reason. A negative number is refused
// for wait, while clock accepts one, as the last test here shows.
TEST_P(ScriptRejects, NamingTheLine)
{
    std::vector<ScriptStep> steps;
    std::string error;
    EXPECT_FALSE(ScriptRunner::Parse(GetParam().text, "play.txt", steps, error));
    EXPECT_EQ(error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ScriptRejects,
    ::testing::Values(
        BadScript{"frames 2\njump 3\n",
                  "play.txt:2: unknown step 'jump' (expected wait, frames, tap, drag, tap-tile, "
                  "tap-object, power-up, ad, state, screenshot, pause, resume, focus-lost, clock or quit)"},
        BadScript{"power-up", "play.txt:1: 'power-up' takes a name: power-up NAME"},
        BadScript{"ad watch", "play.txt:1: unknown ad button 'watch' (expected reward or close)"},
        BadScript{"ad", "play.txt:1: 'ad' takes a button: ad reward or ad close"},
        BadScript{"clock", "play.txt:1: 'clock' takes seconds: clock S"},
        BadScript{"clock 1e12", "play.txt:1: bad number of seconds '1e12'"},
        BadScript{"wait -1", "play.txt:1: bad number of seconds '-1'"},
        BadScript{"# comment\n\ntap 10", "play.txt:3: 'tap' takes a point: tap X Y"},
        BadScript{"tap-tile 1 2 x", "play.txt:1: bad cell '1 2 x'"},
        BadScript{"quit now", "play.txt:1: 'quit' takes no arguments"},
        BadScript{"state", "play.txt:1: 'state' takes a name"}));

class ScriptRunnerTest : public EngineFixture
{
protected:
    void TearDown() override
    {
        // The input state is static and outlives the engine, so a press left over here would show
        // up in the next test.
        InputActions::Reset();
        EngineFixture::TearDown();
    }

    // Runs the script with the runner hooked before every update, as the game does.
    ScriptRunner Run(const std::string& text, ScriptRunner::Hooks hooks, int maxFrames = 600)
    {
        std::vector<ScriptStep> steps;
        std::string error;
        EXPECT_TRUE(ScriptRunner::Parse(text, "s.txt", steps, error)) << error;
        ScriptRunner runner(steps, "s.txt", std::move(hooks));
        // The handler refers to the local runner, so it must be unsubscribed before the runner is
        // returned. BeginFrame comes first because it opens the input frame that Tick then writes
        // taps into.
        int id = engine->beforeUpdate.Subscribe(
            [&]
            {
                InputActions::BeginFrame();
                runner.Tick(*engine);
            });
        // Ends on whichever comes first: the script finishing or failing, a quit request, or
        // maxFrames, which keeps a script that never ends from hanging the test.
        for (int i = 0; i < maxFrames && !runner.Finished() && !engine->QuitRequested(); ++i)
            Frames(1);
        engine->beforeUpdate.Unsubscribe(id);
        return runner;
    }
};

TEST_F(ScriptRunnerTest, TapsPressThenReleaseThroughTheInputActions)
{
    Screen::SetSize(540, 960);
    std::vector<std::pair<bool, glm::vec2>> seen;
    engine->render.Subscribe([&] { // after the frame's update, as the game's readers are
        if (InputActions::Click().WasPressedThisFrame())
            seen.push_back({true, InputActions::PointerPosition()});
        if (InputActions::Click().WasReleasedThisFrame())
            seen.push_back({false, InputActions::PointerPosition()});
    });
    Run("tap 100 60\nframes 1\n", {});
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_TRUE(seen[0].first);
    // With a screen 960 high, script y 60 becomes 960 - 60 = 900, since pointer positions count y
    // from the bottom.
    EXPECT_EQ(seen[0].second, glm::vec2(100, 900)) << "script points count y from the top";
    EXPECT_FALSE(seen[1].first);
}

TEST_F(ScriptRunnerTest, WaitsInMainLoopSecondsAndStopsOnAMissingTile)
{
    ScriptRunner::Hooks hooks;
    hooks.tileScreenPoint = [](int x, int, int) -> std::optional<glm::vec2>
    {
        if (x == 0) return glm::vec2(5, 5);
        return std::nullopt;
    };
    long before = Time::FrameCount();
    ScriptRunner runner = Run("wait 1\ntap-tile 0 0 0\ntap-tile 3 1 2\nquit\n", hooks);
    // One scripted second must span at least 60 frames, which shows that the wait runs on the
    // engine's frame time.
    EXPECT_GE(Time::FrameCount() - before, 60);
    EXPECT_EQ(runner.Error(), "s.txt:3: no tile stands at cell 3 1 of layer 2");
    EXPECT_FALSE(engine->QuitRequested()) << "a failed step ends the script";
}

TEST_F(ScriptRunnerTest, AdStepsTapTheShownButtonAndStopWhenNoneIsShown)
{
    std::vector<std::string> asked;
    ScriptRunner::Hooks hooks;
    hooks.adButtonScreenPoint = [&](const std::string& button) -> std::optional<glm::vec2>
    {
        asked.push_back(button);
        if (button == "reward") return glm::vec2(40, 70);
        return std::nullopt;
    };
    std::vector<glm::vec2> presses;
    engine->render.Subscribe(
        [&]
        {
            if (InputActions::Click().WasPressedThisFrame())
                presses.push_back(InputActions::PointerPosition());
        });
    ScriptRunner runner = Run("ad reward\nframes 1\nad close\nquit\n", hooks);
    // The failing button is asked for once: the runner does not try again on later frames, and the
    // quit after it is not reached.
    EXPECT_EQ(asked, (std::vector<std::string>{"reward", "close"}));
    ASSERT_EQ(presses.size(), 1u);
    EXPECT_EQ(presses[0], glm::vec2(40, 70)) << "the hook's point is a screen point, tapped as it is";
    EXPECT_EQ(runner.Error(), "s.txt:3: no test advertisement with a 'CLOSE' button is shown");
}

TEST_F(ScriptRunnerTest, PowerUpTapsTheButtonTheHookFindsAndStopsWithTheHooksReason)
{
    ScriptRunner::Hooks hooks;
    hooks.powerUpScreenPoint = [](const std::string& name, std::string& error) -> std::optional<glm::vec2>
    {
        if (name == "Undo") return glm::vec2(25, 35);
        // The hook supplies only the reason; the runner puts the script name and line in front,
        // giving "s.txt:3: the Hint button is not shown".
        error = "the " + name + " button is not shown";
        return std::nullopt;
    };
    std::vector<glm::vec2> presses;
    engine->render.Subscribe(
        [&]
        {
            if (InputActions::Click().WasPressedThisFrame())
                presses.push_back(InputActions::PointerPosition());
        });
    ScriptRunner runner = Run("power-up Undo\nframes 1\npower-up Hint\nquit\n", hooks);
    EXPECT_EQ(presses, (std::vector<glm::vec2>{{25, 35}}));
    EXPECT_EQ(runner.Error(), "s.txt:3: the Hint button is not shown");
}

TEST_F(ScriptRunnerTest, ClockMovesTheWallClockForwardsAndBack)
{
    // A frozen time source makes the differences exact, so the doubles below can be compared
    // without a tolerance.
    const auto fixed = std::chrono::system_clock::time_point(std::chrono::hours(24 * 20000));
    Time::SetWallClock([fixed] { return fixed; });
    std::vector<double> seen;
    ScriptRunner::Hooks hooks;
    hooks.writeState = [&](const std::string&, std::string&)
    {
        seen.push_back(std::chrono::duration<double>(Time::UtcNow() - fixed).count());
        return true;
    };
    Run("clock 1200\nstate a\nclock -1800.5\nstate b\n", hooks);
    // Clock steps add up: 1200 - 1800.5 = -600.5 seconds from the fixed time.
    EXPECT_EQ(seen, (std::vector<double>{1200.0, -600.5}));
    // The old engine is destroyed before the new one is built, so the two never exist together.
    // The replaced time source stays in force; only the shift is gone.
    engine.reset(); // a new engine starts on the unmoved clock
    engine = std::make_unique<Engine>(EngineSettings{});
    EXPECT_EQ(Time::UtcNow(), fixed);
}
