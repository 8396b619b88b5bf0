// How the executable treats its data folder and the paths it is given: one copy of the game per
// folder, and paths of the wrong kind refused before anything runs.
#include "support/TempDir.h"
#include "support/processes/ChildProcess.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>
#include <thread>

namespace Orchardine::Testing
{
namespace
{
// Waits until `file` holds `text`, for at most `seconds`.
bool WaitForText(const std::filesystem::path& file, const std::string& text, double seconds)
{
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until)
    {
        std::ifstream in(file);
        std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (content == text) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}
} // namespace

TEST(DataFolderTest, ASecondCopyOfTheGameOnTheSameFolderSaysSoAndExitsOne)
{
    TempDir folder;
    const std::string data = (folder / "data").string();
    ChildProcess first({ORCHARDINE_EXECUTABLE, "--headless", "--frames", "100000000", "--data-dir", data},
                       folder / "first.log");
    ASSERT_TRUE(first.Started()) << "cannot start " << ORCHARDINE_EXECUTABLE;
    // The lock file names its holder once the lock is taken.
    ASSERT_TRUE(WaitForText(folder / "data" / "orchardine.lock", std::to_string(first.Pid()), 60))
        << ChildProcess::Tail(first.Output());

    ChildRun second = RunToEnd({ORCHARDINE_EXECUTABLE, "--headless", "--frames", "1", "--data-dir", data},
                               folder / "second.log");
    EXPECT_EQ(second.exitCode, 1) << ChildProcess::Tail(second.output);
    EXPECT_THAT(second.output, ::testing::HasSubstr("orchardine: the data folder '" + data +
                                                    "' is in use by another copy of the game (process " +
                                                    std::to_string(first.Pid()) + ")"));
    EXPECT_TRUE(first.Running()) << "the first copy must still be playing";

    // The lock goes with the process that held it, however it ended.
    first.Kill();
    ChildRun third = RunToEnd({ORCHARDINE_EXECUTABLE, "--headless", "--frames", "1", "--data-dir", data},
                              folder / "third.log");
    EXPECT_EQ(third.exitCode, 0) << ChildProcess::Tail(third.output);
}

// A save that cannot be read (here a FIFO, which once hung start-up) is not a bad save: the game
// starts from the beginning, says so, and plays without writing over it.
TEST(DataFolderTest, AnUnreadableSaveIsKeptWhileTheGamePlays)
{
    TempDir folder;
    const auto data = folder / "data";
    std::filesystem::create_directory(data);
    const auto save = data / "save.save";
    ASSERT_EQ(mkfifo(save.c_str(), 0644), 0);

    ChildRun run = RunToEnd(
        {ORCHARDINE_EXECUTABLE, "--headless", "--autoplay", "--seconds", "60", "--data-dir", data.string()},
        folder / "game.log", {}, 120);
    ASSERT_EQ(run.exitCode, 0) << "a hang or a failure: " << ChildProcess::Tail(run.output);
    EXPECT_THAT(run.output, ::testing::HasSubstr("[Save]: Failed to read save 'save': Cannot read '" +
                                                 save.string() + "': not a regular file"));
    EXPECT_THAT(run.output, ::testing::HasSubstr("[Save]: 'save' could not be read and is kept as it is on "
                                                 "disk; it is not written over in this run."));
    // The game reached its saving moments, and each left the file alone.
    EXPECT_THAT(run.output, ::testing::HasSubstr("[Save]: Failed to write save 'save': the file on disk "
                                                 "could not be read in this run and is kept as it is"));
    EXPECT_TRUE(std::filesystem::is_fifo(save));
    EXPECT_FALSE(std::filesystem::exists(data / "save.save.corrupt"));
}

struct BadPathCase
{
    const char* name;
    std::vector<std::string> arguments; // FILE and FOLDER stand for an existing file and folder
    std::string message;                // the same stand-ins
};
void PrintTo(const BadPathCase& c, std::ostream* out)
{
    *out << c.name;
}

class BadPathOption : public ::testing::TestWithParam<BadPathCase>
{
};

TEST_P(BadPathOption, ExitsTwoWithAMessage)
{
    TempDir folder;
    const std::string file = (folder / "file").string();
    const std::string existing = (folder / "folder").string();
    std::ofstream(file) << "x";
    std::filesystem::create_directory(existing);
    auto fill = [&](std::string text)
    {
        for (auto [from, to] : {std::pair<std::string, std::string>{"FILE", file}, {"FOLDER", existing}})
            if (auto at = text.find(from); at != std::string::npos) text.replace(at, from.size(), to);
        return text;
    };
    std::vector<std::string> arguments{ORCHARDINE_EXECUTABLE, "--headless", "--frames", "1"};
    for (const std::string& argument : GetParam().arguments)
        arguments.push_back(fill(argument));
    if (std::find(arguments.begin(), arguments.end(), "--data-dir") == arguments.end())
        arguments.insert(arguments.end(), {"--data-dir", (folder / "data").string()});

    ChildRun run = RunToEnd(arguments, folder / "game.log");
    EXPECT_EQ(run.exitCode, 2) << ChildProcess::Tail(run.output);
    EXPECT_THAT(run.output, ::testing::HasSubstr("orchardine: " + fill(GetParam().message)));
    EXPECT_FALSE(std::filesystem::exists(folder / "data" / "save.save"));
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadPathOption,
    ::testing::Values(
        BadPathCase{"DataDirNamingAFile", {"--data-dir", "FILE"}, "--data-dir 'FILE' is not a folder"},
        BadPathCase{"ScriptNamingAFolder", {"--script", "FOLDER"}, "FOLDER: is a folder, not a script"},
        BadPathCase{"SecondsBeyondTheFrameCounter",
                    {"--seconds", "1e16"},
                    "bad value '1e16' for --seconds (expected S)"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace Orchardine::Testing
