#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace Orchardine::Testing
{

// One run of the game executable as a child process.
struct ChildRun
{
    bool started = false;
    int exitCode = -1; // -1 when it did not exit by itself
    std::string output;
};

// Runs the game with `arguments` and the extra `environment` (NAME, value) on top of this
// process's, its output (both streams) into `logFile`, and waits for it.
ChildRun RunGame(const std::vector<std::string>& arguments, const std::filesystem::path& logFile,
                 const std::vector<std::pair<std::string, std::string>>& environment = {});

// The end of a long output, for failure messages.
std::string Tail(const std::string& text, size_t characters = 3000);

} // namespace Orchardine::Testing
