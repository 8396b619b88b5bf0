#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace Orchardine::Testing
{

// The game executable as a child process, as a player or CI starts it: both output streams go to a
// log file; the test waits for it to end or kills it (as a phone's system would, without a save).
class GameProcess
{
public:
    GameProcess() = default;
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;
    // A child still running is killed.
    ~GameProcess();

    // Starts `executable` with `arguments` and the test's environment plus `environment` entries
    // ("NAME=value"). False when it cannot be started.
    bool Start(const std::filesystem::path& executable, const std::vector<std::string>& arguments,
               const std::filesystem::path& logFile, const std::vector<std::string>& environment = {});
    // Waits for the child; its exit code, or -1 when it did not exit by itself.
    int Wait();
    // Ends the child at once with SIGKILL and reaps it.
    void Kill();
    bool Running() const { return pid > 0; }
    // What the child wrote so far.
    std::string Output() const;

private:
    pid_t pid = 0;
    std::filesystem::path log;
};

} // namespace Orchardine::Testing
