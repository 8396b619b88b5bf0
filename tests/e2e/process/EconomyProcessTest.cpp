#include "e2e/support/FixtureAssets.h"
#include "e2e/support/SaveOnDisk.h"
#include "support/TempDir.h"
#include "support/processes/ChildProcess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <fstream>
#include <memory>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace Orchardine::Testing
{
namespace
{
// One data folder played through several runs of the real executable on the test's levels: three
// alike (won by three taps), then seven kinds on a two-second countdown (lost by waiting).
class EconomyProcessTest : public ::testing::Test
{
protected:
    EconomyProcessTest()
        : assets(std::vector<nlohmann::ordered_json>{FixtureAssets::ThreeTileLevel(),
                                                     FixtureAssets::SevenKindLevel(2)})
    {
    }

    // Starts a run of `script` (its lines joined); `name` names the script, log and state files.
    void Launch(std::unique_ptr<ChildProcess>& game, const std::string& name,
                const std::vector<std::string>& script)
    {
        std::ofstream out(folder / (name + ".txt"));
        for (const std::string& line : script)
            out << line << '\n';
        out.close();
        game = std::make_unique<ChildProcess>(
            std::vector<std::string>{ORCHARDINE_EXECUTABLE, "--headless", "--data-dir", Data().string(),
                                     "--script", (folder / (name + ".txt")).string(), "--seconds", "300"},
            folder / (name + ".log"),
            std::vector<std::string>{"ORCHARDINE_ASSETS_DIR=" + assets.Root().string()});
        ASSERT_TRUE(game->Started()) << "cannot start " << ORCHARDINE_EXECUTABLE;
    }
    // A run to its end; its log holds no module used before it existed.
    void Run(const std::string& name, const std::vector<std::string>& script)
    {
        std::unique_ptr<ChildProcess> game;
        ASSERT_NO_FATAL_FAILURE(Launch(game, name, script));
        ASSERT_EQ(game->Wait(), 0) << game->Output();
        ExpectAllModulesThere(game->Output());
    }
    static void ExpectAllModulesThere(const std::string& output)
    {
        EXPECT_EQ(output.find("not initialized"), std::string::npos) << output;
        EXPECT_EQ(output.find("Not initialized"), std::string::npos) << output;
    }
    std::string State(const std::string& name) const
    {
        return "state " + (folder / (name + ".json")).string();
    }
    nlohmann::ordered_json ReadState(const std::string& name) const
    {
        std::ifstream in(folder / (name + ".json"), std::ios::binary);
        return nlohmann::ordered_json::parse(in, nullptr, false);
    }
    // Polls (real time) until `done`, for at most `seconds`.
    static bool WaitFor(const std::function<bool()>& done, double seconds = 60)
    {
        auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done())
        {
            if (std::chrono::steady_clock::now() > until) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return true;
    }
    nlohmann::ordered_json LivesOnDisk() const { return SaveOnDisk::Read(Data()).Record("Lives"); }
    std::filesystem::path Data() const { return folder / "data"; }

    TempDir folder;
    FixtureAssets assets;
};

TEST_F(EconomyProcessTest, CoinsLivesAndTheirClockAcrossRestartsAndAKill)
{
    // A win credits the level's coins; they are on disk for the next start.
    Run("win",
        {"wait 3", "tap-object PlayButton", "wait 2.5", "tap-tile 0 0 0", "wait 0.8", "tap-tile 0 0 1",
         "wait 0.8", "tap-tile 1 1 1", "wait 3", State("won"), "tap-object HomeButton", "wait 2", "quit"});
    nlohmann::ordered_json won = ReadState("won");
    ASSERT_TRUE(won.is_object());
    EXPECT_EQ(won["pages"], nlohmann::ordered_json::array({"UIComplete"}));
    EXPECT_EQ(won["coins"], 120);
    EXPECT_EQ(SaveOnDisk::Read(Data()).Record("currency:0"),
              nlohmann::ordered_json::parse(R"({"amount":120})"));

    // Five levels lost in a row; then play opens the add-lives panel, and twenty minutes later on
    // the wall clock a life is back.
    std::vector<std::string> losing{"wait 3", State("restarted"), "tap-object PlayButton", "wait 7"};
    for (int replay = 0; replay < 4; ++replay)
        losing.insert(losing.end(), {"tap-object ReplayButton", "wait 7"});
    losing.insert(losing.end(), {State("lost"), "tap-object MenuButton", "wait 2", "tap-object PlayButton",
                                 "wait 1", State("noLives"), "clock 1200", "wait 1", State("lifeBack"),
                                 "pause", "quit"}); // sent to the background (which saves), then closed
    Run("lose", losing);
    EXPECT_EQ(ReadState("restarted")["coins"], 120);
    EXPECT_EQ(ReadState("lost")["pages"], nlohmann::ordered_json::array({"UIGameOver"}));
    EXPECT_EQ(ReadState("lost")["lives"]["count"], 0);
    nlohmann::ordered_json noLives = ReadState("noLives");
    EXPECT_EQ(noLives["pages"], nlohmann::ordered_json::array({"UIMainMenu", "UIAddLivesPanel"}));
    EXPECT_EQ(noLives["board"], nlohmann::ordered_json::array()) << "no level starts without a life";
    EXPECT_EQ(noLives["isGameActive"], false);
    EXPECT_GT(noLives["lives"]["nextLifeIn"].get<double>(), 1100.0);
    nlohmann::ordered_json lifeBack = ReadState("lifeBack");
    EXPECT_EQ(lifeBack["lives"]["count"], 1);
    EXPECT_EQ(lifeBack["lives"]["max"], 5);
    EXPECT_EQ(lifeBack["lives"]["infinite"], false);

    // Killed in the middle of a level (the quit question is up, so its countdown stands still): the
    // next start takes that life, once.
    {
        std::unique_ptr<ChildProcess> game;
        ASSERT_NO_FATAL_FAILURE(Launch(game, "killed",
                                       {"wait 3", State("beforeKill"), "tap-object PlayButton", "wait 1",
                                        "tap-object ExitButton", "wait 0.5", State("midLevel"), "wait 200"}));
        ASSERT_TRUE(WaitFor([&] { return ReadState("midLevel").is_object(); })) << game->Output();
        ASSERT_TRUE(WaitFor([&] { return LivesOnDisk().value("LifeLocked", false); }))
            << LivesOnDisk().dump();
        game->Kill();
    }
    EXPECT_EQ(ReadState("beforeKill")["lives"]["count"], 1);
    EXPECT_EQ(ReadState("midLevel")["pages"], nlohmann::ordered_json::array({"UIGame", "UILevelQuitPopUp"}));
    {
        std::unique_ptr<ChildProcess> game; // killed again at once: nothing more is taken
        ASSERT_NO_FATAL_FAILURE(
            Launch(game, "restartedAfterKill", {"wait 2", State("afterKill"), "wait 200"}));
        ASSERT_TRUE(WaitFor([&] { return ReadState("afterKill").is_object(); })) << game->Output();
        game->Kill();
    }
    EXPECT_EQ(ReadState("afterKill")["lives"]["count"], 0);
    Run("again", {"wait 2", State("again"), "quit"});
    EXPECT_EQ(ReadState("again")["lives"]["count"], 0);
    EXPECT_EQ(ReadState("again")["coins"], 120);
}

} // namespace
} // namespace Orchardine::Testing
