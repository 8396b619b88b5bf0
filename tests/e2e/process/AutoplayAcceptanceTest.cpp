#include "e2e/support/SaveOnDisk.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace Orchardine::Testing
{
namespace
{
struct ChildRun
{
    bool started = false;
    int exitCode = -1; // -1 when it did not exit by itself
    std::string output;
};

// Runs the game with `arguments`, its output (both streams) into `logFile`, and waits for it.
ChildRun RunGame(const std::vector<std::string>& arguments, const std::filesystem::path& logFile)
{
    ChildRun run;
    std::vector<std::string> words{ORCHARDINE_EXECUTABLE};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return run;
    run.started = true;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR)
    {
    }
    if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    std::ifstream in(logFile, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    run.output = text.str();
    return run;
}

std::string Tail(const std::string& text, size_t characters = 3000)
{
    return text.size() <= characters ? text : "..." + text.substr(text.size() - characters);
}
} // namespace

// The acceptance run: ten minutes of the bot's play (simulated time on the manual clock) from an
// empty data folder win at least the first three levels, and the folder then holds the save file.
TEST(AutoplayAcceptanceTest, TenMinutesFromAnEmptyFolderWinTheFirstThreeLevelsAndLeaveTheSave)
{
    TempDir folder;
    std::filesystem::path data = folder / "data";
    std::filesystem::path state = folder / "state.json";
    ChildRun run = RunGame({"--headless", "--autoplay", "--seconds", "600", "--data-dir", data.string(),
                            "--state", state.string()},
                           folder / "game.log");
    ASSERT_TRUE(run.started) << "cannot start " << ORCHARDINE_EXECUTABLE;
    ASSERT_EQ(run.exitCode, 0) << Tail(run.output);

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
