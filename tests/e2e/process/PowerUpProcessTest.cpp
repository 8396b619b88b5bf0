#include "e2e/support/FixtureAssets.h"
#include "e2e/support/SaveOnDisk.h"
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
// The real executable on one flat level of 36 uncovered tiles in sets of the seven kinds, every
// power-up unlocked from the first level. The deal is fixed by the seed, so a first run reads the board and
// the later runs play it.
class PowerUpProcessTest : public ::testing::Test
{
protected:
    static constexpr const char* SEED = "5";

    PowerUpProcessTest()
        : assets(
              std::vector<nlohmann::ordered_json>{FixtureAssets::FlatLevel(9, 4, FixtureAssets::KIND_COUNT)},
              {{"power_ups/PUDatabase.json", [](nlohmann::ordered_json& database)
                {
                    for (auto& powerUp : database["powerUps"])
                        powerUp["requiredLevel"] = 1;
                }}})
    {
    }

    // Runs `script` to its end on the data folder `data`; `name` names the script and log files.
    void Run(const std::string& name, const std::string& data, const std::vector<std::string>& script)
    {
        std::filesystem::path file = folder.Path() / (name + ".txt");
        std::ofstream out(file);
        for (const std::string& line : script)
            out << line << '\n';
        out.close();
        ChildProcess game({ORCHARDINE_EXECUTABLE, "--headless", "--seed", SEED, "--data-dir",
                           (folder.Path() / data).string(), "--script", file.string(), "--seconds", "300"},
                          folder.Path() / (name + ".log"),
                          {"ORCHARDINE_ASSETS_DIR=" + assets.Root().string()});
        ASSERT_TRUE(game.Started());
        ASSERT_EQ(game.Wait(), 0) << ChildProcess::Tail(game.Output());
    }
    std::string State(const std::string& name) const
    {
        return "state " + (folder.Path() / (name + ".json")).string();
    }
    nlohmann::ordered_json ReadState(const std::string& name) const
    {
        std::ifstream in(folder.Path() / (name + ".json"), std::ios::binary);
        return nlohmann::ordered_json::parse(in, nullptr, false);
    }
    static std::string TapTile(const nlohmann::ordered_json& tile)
    {
        return "tap-tile " + std::to_string(tile["x"].get<int>()) + " " +
               std::to_string(tile["y"].get<int>()) + " " + std::to_string(tile["layer"].get<int>());
    }
    static const std::vector<std::string>& StartLevel()
    {
        static const std::vector<std::string> start{"wait 3", "tap-object PlayButton", "wait 2.5"};
        return start;
    }

    // The board of the seeded deal, by kind in board order.
    std::map<int, std::vector<nlohmann::ordered_json>> Deal()
    {
        std::vector<std::string> script = StartLevel();
        script.insert(script.end(), {State("deal"), "quit"});
        Run("deal", "dealt", script);
        std::map<int, std::vector<nlohmann::ordered_json>> kinds;
        nlohmann::ordered_json dealt = ReadState("deal");
        for (const auto& tile : dealt["board"])
            kinds[tile["kind"].get<int>()].push_back(tile);
        return kinds;
    }

    // One tile of each of six kinds (the dock one tap from full: any tap fills it), `powerUp`, then
    // every kind's tiles in turn.
    std::vector<std::string> SavedByPowerUp(const std::map<int, std::vector<nlohmann::ordered_json>>& kinds,
                                            const std::string& powerUp, const std::string& name)
    {
        std::vector<std::string> script = StartLevel();
        script.push_back(State(name + "Deal"));
        const int inDock = 6;
        auto kind = kinds.begin();
        for (int i = 0; i < inDock; ++i, ++kind)
            script.insert(script.end(), {TapTile(kind->second[0]), "wait 0.5"});
        script.insert(script.end(),
                      {State(name + "Full"), "power-up " + powerUp, "wait 1.2", State(name + "Used")});
        // Undo put the last of the six back on the board.
        const int stillInDock = powerUp == "Undo" ? inDock - 1 : inDock;
        kind = kinds.begin();
        for (int i = 0; kind != kinds.end(); ++i, ++kind)
            for (size_t t = i < stillInDock ? 1 : 0; t < kind->second.size(); ++t)
                script.insert(script.end(), {TapTile(kind->second[t]), "wait 0.5"});
        script.insert(script.end(), {"wait 2", State(name + "End"), "quit"});
        return script;
    }

    TempDir folder;
    FixtureAssets assets;
};

TEST_F(PowerUpProcessTest, UndoAndExtraSlotSaveADockOneTapFromFullAndTheAmountsSurviveARestart)
{
    std::map<int, std::vector<nlohmann::ordered_json>> kinds = Deal();
    ASSERT_EQ(kinds.size(), size_t(FixtureAssets::KIND_COUNT)) << "the seed deals every kind";

    for (const std::string powerUp : {"Undo", "ExtraSlot"})
    {
        SCOPED_TRACE(powerUp);
        ASSERT_NO_FATAL_FAILURE(Run(powerUp, powerUp, SavedByPowerUp(kinds, powerUp, powerUp)));
        EXPECT_EQ(ReadState(powerUp + "Deal")["board"], ReadState("deal")["board"]) << "the seed deals alike";
        nlohmann::ordered_json full = ReadState(powerUp + "Full");
        EXPECT_EQ(full["dock"].size(), 6u);
        EXPECT_EQ(full["powerUps"][powerUp]["unlocked"], true);
        nlohmann::ordered_json used = ReadState(powerUp + "Used");
        EXPECT_EQ(used["dock"].size(), powerUp == "Undo" ? 5u : 6u);
        EXPECT_EQ(used["powerUps"][powerUp]["amount"], full["powerUps"][powerUp]["amount"].get<int>() - 1);
        EXPECT_EQ(used["powerUps"]["ExtraSlot"]["busy"], powerUp == "ExtraSlot") << "once per level";
        nlohmann::ordered_json end = ReadState(powerUp + "End");
        EXPECT_EQ(end["pages"], nlohmann::ordered_json::array({"UIComplete"})) << end["dock"].dump();
        EXPECT_EQ(end["level"]["MaxReachedLevelIndex"], 1);
    }

    // On disk, and in the next run of the game.
    EXPECT_EQ(SaveOnDisk::Read(folder.Path() / "Undo").Record("powerUp_Undo"),
              nlohmann::ordered_json::parse(R"({"Amount":2,"IsUnlocked":false})"));
    Run("restart", "ExtraSlot", {"wait 3", State("restart"), "quit"});
    nlohmann::ordered_json restarted = ReadState("restart")["powerUps"];
    EXPECT_EQ(restarted["ExtraSlot"]["amount"], 0);
    EXPECT_EQ(restarted["Undo"]["amount"], 3) << "a new player's amount, untouched";
}

} // namespace
} // namespace Orchardine::Testing
