#include "e2e/support/FixtureAssets.h"
#include "e2e/support/SaveOnDisk.h"
#include "support/TempDir.h"
#include "support/processes/ChildProcess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

namespace Orchardine::Testing
{
namespace
{
std::string Container(const std::string& key, const std::string& record)
{
    return "{\"key\":\"" + key + "\",\"json\":" + nlohmann::ordered_json(record).dump() + "}";
}
} // namespace

// The executable on a save whose level record points at no level and whose haptic record holds a
// number beyond a double: it says so, keeps the unreadable record aside and plays.
TEST(BadInputProcessTest, ABadSaveIsNamedKeptAsideAndTheGamePlaysOn)
{
    TempDir folder;
    const std::filesystem::path data = folder / "data";
    std::filesystem::create_directories(data);
    {
        std::ofstream(data / SaveOnDisk::FILE_NAME, std::ios::binary)
            << "{\"containers\":["
            << Container("level", R"({"MaxReachedLevelIndex":1,"RealLevelIndex":99999,"DisplayLevelIndex":1,)"
                                  R"("IsPlayingRandomLevel":true,"LastPlayerLevelIndex":0})")
            << "," << Container("haptic", R"({"IsActive":1e400})")
            << "],\"lastSavedUnix\":1700000000,\"saveCount\":9}";
        std::ofstream(folder / "play.txt") << "wait 4\ntap-object PlayButton\nwait 3\nstate "
                                           << (folder / "state.json").string() << "\nquit\n";
    }
    ChildRun run = RunToEnd({ORCHARDINE_EXECUTABLE, "--headless", "--data-dir", data.string(), "--script",
                             (folder / "play.txt").string()},
                            folder / "game.log");
    ASSERT_TRUE(run.started) << "cannot start " << ORCHARDINE_EXECUTABLE;
    ASSERT_EQ(run.exitCode, 0) << ChildProcess::Tail(run.output);
    EXPECT_NE(
        run.output.find("[Level]: The saved RealLevelIndex 99999 is none of the game's levels; -1 is used "
                        "instead."),
        std::string::npos)
        << ChildProcess::Tail(run.output);
    EXPECT_NE(
        run.output.find("[Save Manager]: Could not read 'haptic' as Orchardine.HapticSave: IsActive: not "
                        "valid JSON (number overflow parsing '1e400'"),
        std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(data / "save.save.corrupt"));

    std::ifstream in(folder / "state.json", std::ios::binary);
    nlohmann::ordered_json state = nlohmann::ordered_json::parse(in, nullptr, false);
    ASSERT_TRUE(state.is_object()) << ChildProcess::Tail(run.output);
    EXPECT_EQ(state["pages"], nlohmann::ordered_json::array({"UIGame"}));
    EXPECT_TRUE(state["level"].value("loaded", false));
    EXPECT_EQ(state["level"].value("RealLevelIndex", -2), 1); // level number 1 plays its own level
    EXPECT_FALSE(state["board"].empty());
}

struct BadAssetCase
{
    const char* name;
    const char* file;     // relative to the assets folder
    const char* text;     // what it holds instead of the authored content
    const char* location; // what the message names after the file's path
};

class BadAssetProcessTest : public ::testing::TestWithParam<BadAssetCase>
{
};

// A number beyond a double in an asset stops start-up with exit 1, naming the file and the field.
TEST_P(BadAssetProcessTest, StopsStartUpNamingTheFileAndTheField)
{
    const BadAssetCase& c = GetParam();
    TempDir folder;
    FixtureAssets assets(std::vector<nlohmann::ordered_json>{FixtureAssets::ThreeTileLevel()});
    const std::filesystem::path file = assets.Root() / c.file;
    // The fixture links the game's own folders; the bad file goes into a folder of its own.
    const std::filesystem::path parent = file.parent_path();
    if (std::filesystem::is_symlink(parent))
    {
        std::filesystem::remove(parent);
        std::filesystem::create_directory(parent);
    }
    {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.text;
    }
    ChildRun run = RunToEnd(
        {ORCHARDINE_EXECUTABLE, "--headless", "--data-dir", (folder / "data").string(), "--frames", "10"},
        folder / "game.log", {"ORCHARDINE_ASSETS_DIR=" + assets.Root().string()});
    ASSERT_TRUE(run.started);
    EXPECT_EQ(run.exitCode, 1) << ChildProcess::Tail(run.output);
    EXPECT_NE(run.output.find(file.lexically_normal().string() + c.location +
                              ": invalid JSON: number overflow parsing '1e400' at line "),
              std::string::npos)
        << ChildProcess::Tail(run.output);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadAssetProcessTest,
    ::testing::Values(BadAssetCase{"LevelFile", "levels/levels/test_1.json",
                                   R"({"bottomLayerWidth": 2, "bottomLayerHeight": 2,)"
                                   "\n"
                                   R"( "timer": {"enabled": true, "value": 1e400}, "layers": []})",
                                   " (level index 0): timer.value"},
                      BadAssetCase{"GameData", "game/GameData.json", R"({"maxTileSize": 1e400})",
                                   ": maxTileSize"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace Orchardine::Testing
