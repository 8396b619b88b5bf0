#include "support/TempDir.h"
#include "support/processes/ChildProcess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

namespace Orchardine::Testing
{

// From an empty data folder the bot plays past the notes of the first new effects and wins ten
// levels or more; started again on that folder, the game opens the menu over the map with the next
// level in view.
TEST(MapAfterTenLevelsTest, TheMenuShowsTheLevelAfterTheBotsLastWinInView)
{
    TempDir folder;
    const std::string data = (folder / "data").string();
    ChildProcess bot(
        {ORCHARDINE_EXECUTABLE, "--headless", "--autoplay", "--seconds", "450", "--data-dir", data},
        folder / "bot.log");
    ASSERT_TRUE(bot.Started()) << "cannot start " << ORCHARDINE_EXECUTABLE;
    ASSERT_EQ(bot.Wait(), 0) << ChildProcess::Tail(bot.Output());

    const std::filesystem::path state = folder / "state.json";
    ChildProcess menu({ORCHARDINE_EXECUTABLE, "--headless", "--seconds", "3", "--data-dir", data, "--state",
                       state.string()},
                      folder / "menu.log");
    ASSERT_TRUE(menu.Started());
    ASSERT_EQ(menu.Wait(), 0) << ChildProcess::Tail(menu.Output());
    std::ifstream in(state, std::ios::binary);
    nlohmann::ordered_json snapshot = nlohmann::ordered_json::parse(in, nullptr, false);
    ASSERT_TRUE(snapshot.is_object()) << "no state file at " << state;
    EXPECT_EQ(snapshot["pages"], nlohmann::ordered_json({"UIMainMenu"}));
    const int reached = snapshot["level"].value("MaxReachedLevelIndex", -1);
    EXPECT_GE(reached, 10) << "ten levels won";
    ASSERT_TRUE(snapshot["map"].value("shown", false)) << snapshot["map"].dump();
    bool inView = false;
    for (const auto& chunk : snapshot["map"]["chunks"])
    {
        const int first = chunk["firstLevel"].get<int>();
        if (reached + 1 < first || reached + 1 >= first + chunk["levels"].get<int>()) continue;
        ASSERT_TRUE(chunk["currentLevelAt"].is_number()) << chunk.dump();
        const double at = chunk["currentLevelAt"].get<double>();
        inView = at > 0.1 && at < 0.9;
        EXPECT_NEAR(at, 0.4, 1e-3) << "the current level stands at 0.4 of the screen";
    }
    EXPECT_TRUE(inView) << "level " << reached + 1 << " in view: " << snapshot["map"].dump();
}

} // namespace Orchardine::Testing
