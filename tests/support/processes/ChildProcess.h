#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace Orchardine::Testing
{

// A program run as a child process, its output (both streams) into a file, as a person or CI would
// start it. The arguments go to the program as they are, through no shell.
class ChildProcess
{
public:
    // Starts `argv` (argv[0] a path, or a name looked up in PATH) with this process's environment
    // plus `environment` ("NAME=VALUE", replacing a variable of the same name); Started() tells
    // whether it ran.
    ChildProcess(std::vector<std::string> argv, std::filesystem::path outputFile,
                 const std::vector<std::string>& environment = {});
    // Stops it (SIGTERM, then waits) if it still runs.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Started() const { return pid > 0; }
    // Waits for the end; the exit code, or -1 when it did not exit by itself (or never started).
    int Wait();
    // Sends SIGTERM and waits; the exit code as Wait() gives it.
    int Stop();
    // Everything it wrote so far.
    std::string Output() const;
    // Waits until its output matches `pattern` (an ECMAScript regular expression with one group);
    // the group, or empty when `seconds` pass without a match.
    std::string WaitForOutput(const std::string& pattern, double seconds = 10.0) const;

    // The last `characters` of `text`, for a failure message.
    static std::string Tail(const std::string& text, size_t characters = 3000);

private:
    pid_t pid = -1;
    int exitCode = -1;
    std::filesystem::path outputFile;
};

} // namespace Orchardine::Testing
