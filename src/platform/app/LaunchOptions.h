#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Orchardine::Platform
{

// The game's command line. Parse() never exits: it reports an error text, and the caller prints it
// and exits with code 2.
struct LaunchOptions
{
    bool headless = false;
    bool help = false;
    bool autoplay = false;
    std::string dataDir;
    int width = 0; // 0: the default size
    int height = 0;
    std::optional<long> frames;
    std::optional<double> seconds;
    std::optional<unsigned> seed;
    std::string scriptFile;
    std::string screenshotFile;
    std::string stateFile;
    // The cloud save back end's address, in place of the authored one ("": saves stay on this device).
    std::optional<std::string> cloudUrl;
    // Simulated unsafe edges of the screen, in pixels (a notch on top, a home bar below).
    int safeAreaTop = 0;
    int safeAreaBottom = 0;
    // Draw offscreen even without --screenshot (a script that takes screenshots).
    bool drawOffscreen = false;

    struct ParseResult
    {
        bool ok = true;
        std::string error;
    };

    static ParseResult Parse(const std::vector<std::string>& args, LaunchOptions& out);
    static std::string HelpText(const std::string& program);
};

} // namespace Orchardine::Platform
