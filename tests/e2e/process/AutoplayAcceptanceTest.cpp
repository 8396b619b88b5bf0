#include "e2e/support/SaveOnDisk.h"
#include "support/TempDir.h"
#include "support/processes/ChildProcess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace Orchardine::Testing
{

// The acceptance run: ten minutes of the bot's play (simulated time on the manual clock) from an
// empty data folder win at least the first three levels, and the folder then holds the save file.
TEST(AutoplayAcceptanceTest, TenMinutesFromAnEmptyFolderWinTheFirstThreeLevelsAndLeaveTheSave)
{
    TempDir folder;
    std::filesystem::path data = folder / "data";
    std::filesystem::path state = folder / "state.json";
    ChildProcess game({ORCHARDINE_EXECUTABLE, "--headless", "--autoplay", "--seconds", "600", "--data-dir",
                       data.string(), "--state", state.string()},
                      folder / "game.log");
    ASSERT_TRUE(game.Started()) << "cannot start " << ORCHARDINE_EXECUTABLE;
    ASSERT_EQ(game.Wait(), 0) << ChildProcess::Tail(game.Output());

    std::ifstream in(state, std::ios::binary);
    nlohmann::ordered_json snapshot = nlohmann::ordered_json::parse(in, nullptr, false);
    ASSERT_TRUE(snapshot.is_object()) << "no state file at " << state;
    EXPECT_GE(snapshot["level"].value("MaxReachedLevelIndex", -1), 3) << snapshot["level"].dump();

    SaveOnDisk save = SaveOnDisk::Read(data);
    ASSERT_TRUE(save.read) << save.problem;
    // The modules that ran keep their records: the level progress, audio and haptic settings.
    std::vector<std::string> keys = save.Keys();
    for (const char* key : {"level", "audio", "haptic"})
        EXPECT_NE(std::find(keys.begin(), keys.end(), key), keys.end())
            << key << " missing from " << save.file.dump();
    nlohmann::ordered_json level = save.Record("level");
    EXPECT_EQ(SaveOnDisk::MemberNames(level), SaveOnDisk::LevelSaveFields()) << level.dump();
    EXPECT_GE(level.value("MaxReachedLevelIndex", -1), 3);
    EXPECT_GE(save.file.value("saveCount", 0), 3); // written at the game's saving moments along the way
}

} // namespace Orchardine::Testing
