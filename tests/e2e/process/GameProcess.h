#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace Orchardine::Testing
{

// The game executable run as a child process, as a player or CI would start it.
class GameProcess
{
public:
    struct Result
    {
        bool started = false;
        int exitCode = -1; // -1 when it did not exit by itself
        std::string output;
    };

    // Runs the game with `arguments`, this process's environment plus `environment` ("NAME=VALUE",
    // replacing a variable of the same name), both output streams into `logFile`; waits for its end.
    static Result Run(const std::vector<std::string>& arguments, const std::filesystem::path& logFile,
                      const std::vector<std::string>& environment = {});
    // The end of a long output, for a failure message.
    static std::string Tail(const std::string& text, std::size_t characters = 3000);
};

} // namespace Orchardine::Testing
