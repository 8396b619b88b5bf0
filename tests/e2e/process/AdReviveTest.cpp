#include "e2e/support/FixtureAssets.h"
#include "support/TempDir.h"
#include "support/processes/ChildProcess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace Orchardine::Testing
{
namespace
{
// The same start in both runs (same seed, same steps): the menu, then the level.
constexpr const char* OPENING = "wait 3\ntap-object PlayButton\nwait 3\n";
constexpr const char* PACE = "wait 0.8\n"; // between taps: each tile has landed before the next

nlohmann::ordered_json ReadJson(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return nlohmann::ordered_json::parse(in, nullptr, false);
}

std::string TapTile(const nlohmann::ordered_json& tile)
{
    return "tap-tile " + std::to_string(tile["x"].get<int>()) + " " + std::to_string(tile["y"].get<int>()) +
           " " + std::to_string(tile["layer"].get<int>()) + "\n" + PACE;
}
} // namespace

// The real executable with a script, as a player plays it: seven tiles without three alike fill the
// dock, the loss page's revive plays the test provider's rewarded video, GET REWARD is pressed, three
// tiles go back to the board, and the level is played on to its win. Every run starts alike (same
// seed, same steps), so each run's state file plans the next run's further taps.
TEST(AdReviveTest, AWatchedVideoRevivesTheLostLevelWhichIsThenWon)
{
    FixtureAssets assets(
        std::vector<nlohmann::ordered_json>{FixtureAssets::FlatLevel(7, 3, FixtureAssets::KIND_COUNT)});
    TempDir folder;
    auto run = [&](const std::string& name, const std::string& steps)
    {
        std::filesystem::path script = folder / (name + ".txt");
        std::ofstream(script) << steps << "quit\n";
        ChildRun result =
            RunToEnd({ORCHARDINE_EXECUTABLE, "--headless", "--seed", "11", "--data-dir",
                      (folder / name).string(), "--script", script.string(), "--seconds", "120"},
                     folder / (name + ".log"), {"ORCHARDINE_ASSETS_DIR=" + assets.Root().string()});
        EXPECT_EQ(result.exitCode, 0) << name << ":\n" << ChildProcess::Tail(result.output);
        return result;
    };

    // The dealt board: seven tiles, at most two of a kind, fill the dock.
    const std::filesystem::path dealt = folder / "dealt.json";
    run("look", std::string(OPENING) + "state " + dealt.string() + "\n");
    const nlohmann::ordered_json board = ReadJson(dealt)["board"];
    std::string steps = OPENING;
    std::map<int, int> taken;
    int taps = 0;
    for (const auto& tile : board)
        if (taps < 7 && taken[tile["kind"].get<int>()]++ < 2)
        {
            steps += TapTile(tile);
            ++taps;
        }
    ASSERT_EQ(taps, 7) << "the deal has too few kinds to fill the dock: " << board.dump();

    const std::filesystem::path revived = folder / "revived.json";
    steps += "wait 2\ntap-object ReviveButton\nwait 1\nad reward\nwait 2\nstate " + revived.string() + "\n";
    ChildRun revive = run("revive", steps);
    EXPECT_NE(revive.output.find("[AdsManager/Dummy]: ShowRewardedVideo called (controller=OK, loaded=True)"),
              std::string::npos);
    EXPECT_NE(revive.output.find("[AdsManager]: Reward received: True"), std::string::npos);
    nlohmann::ordered_json afterRevive = ReadJson(revived);
    ASSERT_TRUE(afterRevive.is_object()) << ChildProcess::Tail(revive.output);
    EXPECT_EQ(afterRevive["pages"], nlohmann::ordered_json::array({"UIGame"})) << afterRevive.dump();
    EXPECT_EQ(afterRevive["isGameActive"], true);
    ASSERT_EQ(afterRevive["dock"].size(), 4u) << "three of the seven went back: room in the dock again";
    ASSERT_EQ(afterRevive["board"].size(), 17u);
    EXPECT_EQ(afterRevive["ads"]["rewardedShowing"], false);
    EXPECT_EQ(afterRevive["ads"]["pendingCallbacks"], 0);

    // The win: the dock's kinds made up to three first, then the rest of the board in threes.
    std::map<int, std::vector<nlohmann::ordered_json>> boardByKind;
    for (const auto& tile : afterRevive["board"])
        boardByKind[tile["kind"].get<int>()].push_back(tile);
    std::map<int, int> inDock;
    for (const auto& kind : afterRevive["dock"])
        ++inDock[kind.get<int>()];
    for (auto& [kind, count] : inDock)
        for (int i = count; i < 3; ++i)
        {
            ASSERT_FALSE(boardByKind[kind].empty());
            steps += TapTile(boardByKind[kind].back());
            boardByKind[kind].pop_back();
        }
    for (const auto& [kind, tiles] : boardByKind)
        for (const auto& tile : tiles)
            steps += TapTile(tile);
    const std::filesystem::path won = folder / "won.json";
    run("win", steps + "wait 3\nstate " + won.string() + "\n");
    nlohmann::ordered_json afterWin = ReadJson(won);
    EXPECT_EQ(afterWin["pages"], nlohmann::ordered_json::array({"UIComplete"})) << afterWin.dump();
    EXPECT_EQ(afterWin["level"]["MaxReachedLevelIndex"], 1);
    EXPECT_TRUE(afterWin["board"].empty());
    EXPECT_TRUE(afterWin["dock"].empty());
}

} // namespace Orchardine::Testing
