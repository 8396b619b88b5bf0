#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>
#include <sys/types.h>

namespace Orchardine::Testing
{

// The game executable as a child process, both output streams into a log file. Killed at the
// end of its life if it still runs.
class GameProcess
{
public:
    GameProcess(const std::vector<std::string>& arguments, std::filesystem::path logFile);
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    bool Started() const { return pid > 0; }
    pid_t Pid() const { return pid; }
    bool Running();
    // Waits for the end, killing the process after `maxSeconds`; the exit code, or -1 when it did
    // not exit by itself.
    int Wait(double maxSeconds = 1e9);
    void Kill();
    // What it printed so far.
    std::string Output() const;

private:
    std::filesystem::path logFile;
    pid_t pid = -1;
    int exitCode = -1;
    bool ended = false;
};

struct ChildRun
{
    bool started = false;
    int exitCode = -1; // -1 when it did not exit by itself
    std::string output;
};

// Runs the game with `arguments` to its end; one that hangs is killed after `maxSeconds`.
ChildRun RunGame(const std::vector<std::string>& arguments, const std::filesystem::path& logFile,
                 double maxSeconds = 300);

// The last `characters` of a long output.
std::string Tail(const std::string& text, size_t characters = 3000);

} // namespace Orchardine::Testing
