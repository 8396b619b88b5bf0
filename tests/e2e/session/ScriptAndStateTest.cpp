/*
 * Runs the game from script files and checks what comes out: the exit code and error text for a
 * bad line, and the JSON state for a good run. The bad cases call GameApp::Run directly and
 * capture stderr around it. The good run goes through the fixture's session, saves a state from
 * the script while the menu is up, and then checks it along with the final state file named in the
 * launch options. Scripts, states and game data share the test's own data folder.
 */
#include "e2e/session/GameTest.h"

#include "e2e/support/SaveOnDisk.h"
#include "game/app/GameApp.h"
#include "platform/core/Time.h"

#include <fstream>
#include <sstream>

namespace Orchardine::Testing
{
using namespace Platform;

namespace
{
// The stream closes on return, so the text is written out before the game opens the script.
void WriteText(const std::filesystem::path& file, const std::string& text)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
}

// A missing file gives null and malformed text gives a discarded value, without an exception;
// neither is an object, so the callers' is_object check catches both.
nlohmann::ordered_json ReadJson(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) return nullptr;
    return nlohmann::ordered_json::parse(in, nullptr, false);
}

// The ordered JSON type keeps members as they stand in the file, so comparing this list checks
// their order too. A value that is not an object gives an empty list.
std::vector<std::string> Keys(const nlohmann::ordered_json& object)
{
    std::vector<std::string> keys;
    if (object.is_object())
        for (auto it = object.begin(); it != object.end(); ++it)
            keys.push_back(it.key());
    return keys;
}
} // namespace

// A script line that cannot be read, or that fails when it runs, stops the run with exit code 2
// and names the line and what is wrong.
struct BadScriptCase
{
    // Becomes the end of the test's name, so it must be unique and hold just letters, digits or
    // underscores.
    const char* name;
    const char* script;
    int line;
    // The text expected right after the path and line number, without the separating colon.
    const char* problem;
};

class BadScriptTest : public GameTest, public ::testing::WithParamInterface<BadScriptCase>
{
};

TEST_P(BadScriptTest, ExitsWithCodeTwoNamingTheLine)
{
    const BadScriptCase& bad = GetParam();
    std::filesystem::path script = data / "steps.txt";
    WriteText(script, bad.script);
    LaunchOptions options;
    options.headless = true;
    options.dataDir = (data / "game").string();
    options.scriptFile = script.string();
    // An upper limit on the run, well above the 5 seconds of waits that the longest script has
    // before its bad line.
    options.seconds = 20.0;

    ::testing::internal::CaptureStderr();
    int code = GameApp::Run(options);
    std::string printed = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 2);
    // For the first case this looks for the script's path followed by `:4: unknown step 'bounce'`.
    EXPECT_NE(printed.find(script.string() + ":" + std::to_string(bad.line) + ": " + bad.problem),
              std::string::npos)
        << printed;
    EXPECT_LT(Time::UnscaledTime(), 19.0) << "the failing step did not stop the run";
}

// The two tile cases differ in when they tap: one without pressing PlayButton, the other after it,
// with a layer number far beyond the board's.
INSTANTIATE_TEST_SUITE_P(Lines, BadScriptTest,
                         ::testing::Values(BadScriptCase{"UnknownStep", "wait 1\n\n# taps next\nbounce 3\n",
                                                         4, "unknown step 'bounce'"},
                                           BadScriptCase{"BadNumber", "frames 10\nwait soon\n", 2,
                                                         "bad number of seconds 'soon'"},
                                           BadScriptCase{"NoTileThere", "wait 3\ntap-tile 40 40 0\nwait 1\n",
                                                         2, "no tile stands at cell 40 40 of layer 0"},
                                           BadScriptCase{"NoSuchLayer",
                                                         "wait 3\ntap-object PlayButton\nwait 2\n"
                                                         "tap-tile 0 0 9\nwait 1\n",
                                                         4, "no tile stands at cell 0 0 of layer 9"}),
                         [](const auto& info) { return std::string(info.param.name); });

using StateFileTest = GameTest;

TEST_F(StateFileTest, ShowsThePagesLevelBoardDockAndFrame)
{
    // Comes before StartGame, so that the game starts with this one level.
    UseLevels({FixtureAssets::ThreeTileLevel()});
    std::filesystem::path menuState = data / "menu.json";
    std::filesystem::path finalState = data / "final.json";
    std::filesystem::path script = data / "play.txt";
    // The top tile of the level (cell 0 0 of layer 0) covers the two below.
    WriteText(script, "wait 4\nstate " + menuState.string() +
                          "\ntap-object PlayButton\nwait 2\ntap-tile 0 0 0\nwait 1\nquit\n");
    LaunchOptions options;
    options.dataDir = (data / "game").string();
    options.scriptFile = script.string();
    options.stateFile = finalState.string();
    options.seconds = 30.0;
    ASSERT_NO_FATAL_FAILURE(StartGame(options));
    EXPECT_EQ(session->Run(), 0) << session->Error();

    nlohmann::ordered_json menu = ReadJson(menuState);
    // Stop here if the file is missing or malformed, before the lines below index into it.
    ASSERT_TRUE(menu.is_object()) << menuState;
    EXPECT_EQ(Keys(menu), (std::vector<std::string>{"pages", "level", "board", "dock", "isGameActive",
                                                    "coins", "lives", "powerUps", "ads", "map", "frame"}));
    EXPECT_EQ(menu["powerUps"]["Undo"],
              (nlohmann::ordered_json{{"amount", 3}, {"busy", false}, {"unlocked", false}}))
        << "a new player's undo, locked before any level";
    EXPECT_EQ(menu["pages"], nlohmann::ordered_json::array({"UIMainMenu"}));
    EXPECT_EQ(menu["level"]["loaded"], false);
    EXPECT_EQ(menu["board"], nlohmann::ordered_json::array());
    EXPECT_EQ(menu["dock"], nlohmann::ordered_json::array());
    EXPECT_EQ(menu["isGameActive"], false);
    EXPECT_EQ(menu["coins"], 100); // a new player's coins
    EXPECT_EQ(menu["lives"], (nlohmann::ordered_json{
                                 {"count", 5}, {"max", 5}, {"infinite", false}, {"nextLifeIn", nullptr}}));
    EXPECT_EQ(menu["ads"], nlohmann::ordered_json({{"banner", true},
                                                   {"interstitialShowing", false},
                                                   {"rewardedShowing", false},
                                                   {"pendingCallbacks", 0}}))
        << "the menu shows the test banner";

    nlohmann::ordered_json state = ReadJson(finalState);
    ASSERT_TRUE(state.is_object()) << finalState;
    EXPECT_EQ(state["pages"], nlohmann::ordered_json::array({"UIGame"}));
    // The level section must list the save record's fields in their saved order, followed by
    // `loaded` and `custom`.
    std::vector<std::string> levelKeys = SaveOnDisk::LevelSaveFields();
    levelKeys.push_back("loaded");
    levelKeys.push_back("custom");
    EXPECT_EQ(Keys(state["level"]), levelKeys);
    EXPECT_EQ(state["level"]["DisplayLevelIndex"], 0);
    EXPECT_EQ(state["level"]["loaded"], true);
    EXPECT_EQ(state["level"]["custom"], false);

    // The two tiles below are left, uncovered now, of the kind now in the dock.
    ASSERT_EQ(state["board"].size(), 2u);
    // Three tiles less the one tapped leaves two on the board and one in the dock.
    ASSERT_EQ(state["dock"].size(), 1u);
    for (const auto& tile : state["board"])
    {
        EXPECT_EQ(Keys(tile), (std::vector<std::string>{"x", "y", "layer", "kind", "clickable", "effect"}));
        // Layers count from the top, so the lower of the two is layer 1.
        EXPECT_EQ(tile["layer"], 1);
        EXPECT_EQ(tile["clickable"], true);
        EXPECT_EQ(tile["effect"], "None");
        EXPECT_EQ(tile["kind"], state["dock"][0]);
    }
    EXPECT_EQ(state["isGameActive"], true);
    // No frame runs between the end of the session's run and this line, so the final state must
    // carry the current count.
    EXPECT_EQ(state["frame"], Time::FrameCount());
    EXPECT_GT(state["frame"].get<long>(), menu["frame"].get<long>());
}

} // namespace Orchardine::Testing
