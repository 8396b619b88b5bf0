#include "core/save/DefaultSaveWrapper.h"
#include "core/save/SaveFile.h"
#include "platform/core/Log.h"
#include "CrashRecord.h"
#include "SaveFiles.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <optional>
#include <random>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

using namespace Orchardine;
using namespace Orchardine::SaveTests;
using Orchardine::Testing::TempDir;

namespace
{
constexpr int LANES = 8;           // writers killed side by side, each in its own folder
constexpr int KILLS_PER_LANE = 26; // 208 kills in all
const char* const UNTOUCHED = "{\"never\":\"asked for\",\"ü\":[1,2]}";

struct ChildOutput
{
    std::optional<long long> start;
    std::optional<long long> lastWrote;
    std::string text;
};

ChildOutput ParseOutput(const std::string& text)
{
    ChildOutput out;
    out.text = text;
    std::istringstream lines(text);
    std::string word;
    long long number = 0;
    while (lines >> word >> number)
    {
        if (word == "start") out.start = number;
        if (word == "wrote") out.lastWrote = number;
    }
    return out;
}

// Starts the writer on `folder`, kills it with SIGKILL after a random moment and returns what it
// announced. Half of the kills wait until the writer has loaded, so that they land among writes;
// the others may land during start-up and recovery.
ChildOutput RunAndKill(const std::string& folder, std::mt19937& random)
{
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    std::string program = SAVE_CRASH_WRITER_PATH;
    char* argv[] = {program.data(), const_cast<char*>(folder.c_str()), nullptr};
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (spawned != 0)
    {
        close(fds[0]);
        ADD_FAILURE() << "cannot start " << program;
        return {};
    }

    std::string text;
    char buffer[4096];
    auto readSome = [&]
    {
        ssize_t got = read(fds[0], buffer, sizeof buffer);
        if (got > 0) text.append(buffer, static_cast<size_t>(got));
        return got > 0;
    };
    bool waitForStart = random() % 2 == 0;
    if (waitForStart)
        while (text.find('\n') == std::string::npos && readSome())
        {
        }
    std::this_thread::sleep_for(std::chrono::microseconds(random() % (waitForStart ? 30000 : 80000)));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    while (readSome())
    {
    }
    close(fds[0]);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer ended by itself: " << text;
    return ParseOutput(text);
}

// Kills the writer again and again; after every kill the file must hold a complete version: the
// one before the interrupted write or the one it wrote, never a torn or empty one.
void RunLane(int lane, unsigned seed)
{
    TempDir folder;
    std::mt19937 random(seed);
    {
        // Version 0, plus a record of a module that never runs and must be carried over.
        SaveFile file;
        file.Init();
        file.GetSaveObject<CrashRecord>("crash")->SetVersion(0);
        file.Flush(false);
        std::string text = SaveJson::ToJson(file);
        text.insert(text.find("[") + 1,
                    "{\"key\":\"untouched\",\"json\":" + SaveJson::Dump(UNTOUCHED) + "},");
        WriteText(folder / "save.save", text);
    }

    long long previous = 0;
    for (int kill = 0; kill < KILLS_PER_LANE; ++kill)
    {
        ChildOutput out = RunAndKill(folder.Path().string(), random);
        SCOPED_TRACE("lane " + std::to_string(lane) + " seed " + std::to_string(seed) + " kill " +
                     std::to_string(kill) + ", writer said: " + out.text.substr(0, 200));
        if (out.start)
        {
            ASSERT_EQ(*out.start, previous) << "the writer loaded an older version";
        }

        // Parse the current file exactly as the store does at start-up (after recovery).
        DefaultSaveWrapper reader(folder.Path());
        reader.Init();
        auto file = reader.Load("save");
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
            ASSERT_EQ(entry.path().string().find(".corrupt"), std::string::npos)
                << "an unreadable save was found";
        ASSERT_EQ(file->Containers().size(), 2u);
        EXPECT_EQ(file->Containers()[0]->Json(), UNTOUCHED);
        auto record = file->GetSaveObject<CrashRecord>("crash");
        const long long version = record->version;
        ASSERT_EQ(record->filler, CrashRecord::FillerFor(version)) << "a torn record";
        if (version > 0)
        {
            ASSERT_EQ(file->SaveCount(), version);
        }

        long long base = out.lastWrote ? *out.lastWrote : previous;
        ASSERT_TRUE(version == base || version == base + 1)
            << "found version " << version << ", expected " << base << " or " << base + 1;
        previous = version;
    }
}
} // namespace

TEST(SaveCrash, KilledWritersLeaveThePreviousOrTheNextVersion)
{
    Platform::Log::SetConsoleEnabled(false);
    unsigned seed = std::random_device()();
    std::vector<std::thread> lanes;
    for (int lane = 0; lane < LANES; ++lane)
        lanes.emplace_back(RunLane, lane, seed + static_cast<unsigned>(lane));
    for (auto& lane : lanes)
        lane.join();
    Platform::Log::SetConsoleEnabled(true);
}
