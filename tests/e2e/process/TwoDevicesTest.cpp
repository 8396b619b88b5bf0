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
nlohmann::ordered_json ReadJson(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return nlohmann::ordered_json::parse(in, nullptr, false);
}

} // namespace

// One player, two devices (two data folders with the same user id), one back end: the levels won
// on the first device are there when the game starts on the second.
TEST(TwoDevicesTest, ProgressMadeOnOneDeviceAppearsOnTheOtherAtItsStart)
{
    TempDir folder;
    ChildProcess backEnd({ORCHARDINE_CLOUD_EXECUTABLE, "--listen", "127.0.0.1:0", "--sqlite",
                          (folder / "cloud.sqlite").string()},
                         folder / "cloud.log");
    std::string url = backEnd.WaitForOutput("listening on (http://127\\.0\\.0\\.1:[0-9]+)");
    ASSERT_FALSE(url.empty()) << ChildProcess::Tail(backEnd.Output());

    // The first device: the bot plays for two minutes, then the game is sent to the background,
    // which saves and uploads, and quits a moment later.
    std::filesystem::path first = folder / "first";
    std::ofstream(folder / "first.script") << "wait 120\npause\nframes 300\nquit\n";
    ChildProcess firstGame({ORCHARDINE_EXECUTABLE, "--headless", "--autoplay", "--data-dir", first.string(),
                            "--cloud", url, "--script", (folder / "first.script").string()},
                           folder / "first.log");
    ASSERT_EQ(firstGame.Wait(), 0) << ChildProcess::Tail(firstGame.Output());
    SaveOnDisk played = SaveOnDisk::Read(first);
    ASSERT_TRUE(played.read) << played.problem;
    int reached = played.Record("level").value("MaxReachedLevelIndex", -1);
    ASSERT_GE(reached, 1) << "the bot won no level: " << played.file.dump();
    std::string log = firstGame.Output();
    EXPECT_NE(log.find("[Cloud Save]: Uploaded 'save' to cloud successfully"), std::string::npos)
        << ChildProcess::Tail(log);

    std::string userId = ReadJson(first / "preferences.json").value("user_local_id_v1", "");
    ASSERT_EQ(userId.size(), 32u);
    EXPECT_EQ(log.find(userId), std::string::npos) << "the user id is a credential and is never logged";

    // The second device: a fresh folder that knows only the player's id.
    std::filesystem::path second = folder / "second";
    std::filesystem::create_directories(second);
    std::ofstream(second / "preferences.json") << nlohmann::json{{"user_local_id_v1", userId}}.dump();
    ChildProcess secondGame({ORCHARDINE_EXECUTABLE, "--headless", "--data-dir", second.string(), "--cloud",
                             url, "--seconds", "5", "--state", (folder / "second.json").string()},
                            folder / "second.log");
    ASSERT_EQ(secondGame.Wait(), 0) << ChildProcess::Tail(secondGame.Output());
    EXPECT_NE(secondGame.Output().find("[Save Manager]: Loaded cloud save (cloud was newer)"),
              std::string::npos)
        << ChildProcess::Tail(secondGame.Output());
    nlohmann::ordered_json shown = ReadJson(folder / "second.json");
    EXPECT_EQ(shown["level"].value("MaxReachedLevelIndex", -1), reached) << shown["level"].dump();
    SaveOnDisk restored = SaveOnDisk::Read(second);
    ASSERT_TRUE(restored.read) << restored.problem;
    EXPECT_EQ(restored.file.value("saveCount", 0), played.file.value("saveCount", -1))
        << "the cloud copy is written as it is, without a new stamp";
    EXPECT_EQ(backEnd.Stop(), 0) << ChildProcess::Tail(backEnd.Output());
}

} // namespace Orchardine::Testing
