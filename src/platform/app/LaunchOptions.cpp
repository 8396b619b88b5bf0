/*
 * Turns command-line words into a LaunchOptions by way of one table of flags. Parse looks up each
 * word in the table and hands its value to that flag's function, which checks and stores it.
 * HelpText prints the same table, so a flag added there is both parsed and listed. A flag's
 * function reports a bad value by returning false, and Parse builds the error text from the flag's
 * name and expected argument.
 */
#include "platform/app/LaunchOptions.h"

#include "platform/core/NumberText.h"

#include <cmath>
#include <functional>
#include <map>
#include <sstream>

namespace Orchardine::Platform
{
namespace
{
// One row of the table. For a flag with an argument, apply returns whether the value is
// acceptable; for a switch it gets an empty string and its result is ignored.
struct FlagSpec
{
    const char* name;
    const char* argument; // nullptr for a switch
    const char* help;
    std::function<bool(LaunchOptions&, const std::string&)> apply;
};

// Built on the first call and kept for the whole run, so the FlagSpec pointer that Parse holds
// stays valid.
const std::vector<FlagSpec>& Flags()
{
    static const std::vector<FlagSpec> flags = {
        {"--help", nullptr, "print this help and exit",
         [](LaunchOptions& o, const std::string&) { return o.help = true; }},
        {"--headless", nullptr, "run without a window, on a fixed 1/60 s step as fast as the CPU allows",
         [](LaunchOptions& o, const std::string&) { return o.headless = true; }},
        {"--data-dir", "DIR", "folder for save files and preferences (default: the XDG data folder)",
         [](LaunchOptions& o, const std::string& v)
         {
             o.dataDir = v;
             return !v.empty();
         }},
        {"--size", "WxH", "window or offscreen size in pixels",
         [](LaunchOptions& o, const std::string& v)
         {
             auto x = v.find('x');
             if (x == std::string::npos) return false;
             // "1280x720" splits at the first x into width 1280 and height 720. Each side must lie
             // in 1 to 16384. The numbers go straight into the options, so a rejected size may
             // already have changed them.
             return NumberText::Parse(v.substr(0, x), o.width) &&
                    NumberText::Parse(v.substr(x + 1), o.height) && o.width > 0 && o.height > 0 &&
                    o.width <= 16384 && o.height <= 16384;
         }},
        {"--frames", "N", "quit after N frames",
         [](LaunchOptions& o, const std::string& v)
         {
             long n = 0;
             if (!NumberText::Parse(v, n) || n < 0) return false;
             o.frames = n;
             return true;
         }},
        {"--seconds", "S", "quit after S seconds of game-loop time (at most 1e15)",
         [](LaunchOptions& o, const std::string& v)
         {
             double s = 0;
             // A NaN would pass both range comparisons, because comparing with it is false, so
             // finiteness is tested on its own.
             if (!NumberText::Parse(v, s) || !std::isfinite(s) || s < 0 || s > LaunchOptions::MAX_SECONDS)
                 return false;
             o.seconds = s;
             return true;
         }},
        {"--screenshot", "FILE.png",
         "write a PNG of the last frame at the end of the run (draws offscreen when headless)",
         [](LaunchOptions& o, const std::string& v)
         {
             o.screenshotFile = v;
             return !v.empty();
         }},
        {"--script", "FILE",
         "run the steps of FILE on the main loop (wait, frames, tap, tap-tile, tap-object, state, "
         "screenshot, pause, resume, focus-lost, clock, quit)",
         [](LaunchOptions& o, const std::string& v)
         {
             o.scriptFile = v;
             return !v.empty();
         }},
        {"--state", "FILE.json", "write a JSON snapshot of what the player sees at exit",
         [](LaunchOptions& o, const std::string& v)
         {
             o.stateFile = v;
             return !v.empty();
         }},
        {"--autoplay", nullptr, "let a bot play through taps on the screen",
         [](LaunchOptions& o, const std::string&) { return o.autoplay = true; }},
        {"--safe-area", "TOP,BOTTOM", "simulate a notched screen: unsafe pixels at the top and the bottom",
         [](LaunchOptions& o, const std::string& v)
         {
             auto comma = v.find(',');
             if (comma == std::string::npos) return false;
             return NumberText::Parse(v.substr(0, comma), o.safeAreaTop) &&
                    NumberText::Parse(v.substr(comma + 1), o.safeAreaBottom) && o.safeAreaTop >= 0 &&
                    o.safeAreaBottom >= 0;
         }},
        {"--cloud", "URL",
         "mirror the save files to the cloud save back end at URL (http:// or https://), instead of "
         "the authored address; an empty URL keeps them on this device",
         [](LaunchOptions& o, const std::string& v)
         {
             o.cloudUrl = v;
             // An empty value is valid here, unlike for the file and folder flags: it leaves
             // cloudUrl set but empty, which differs from the unset optional of a run without the
             // flag.
             return v.empty() || v.rfind("http://", 0) == 0 || v.rfind("https://", 0) == 0;
         }},
        {"--seed", "N", "seed the global random generator (reproducible runs)",
         [](LaunchOptions& o, const std::string& v)
         {
             unsigned s = 0;
             if (!NumberText::Parse(v, s)) return false;
             o.seed = s;
             return true;
         }},
    };
    return flags;
}
} // namespace

// Applies the options from left to right and stops at the first error, so those before it have
// already been written to out. When a flag is repeated, its last value wins.
LaunchOptions::ParseResult LaunchOptions::Parse(const std::vector<std::string>& args, LaunchOptions& out)
{
    for (size_t i = 0; i < args.size(); ++i)
    {
        std::string arg = args[i];
        std::string value;
        bool hasInlineValue = false;
        if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos)
        {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            hasInlineValue = true;
        }
        const FlagSpec* chosen = nullptr;
        for (const auto& flag : Flags())
            if (arg == flag.name) chosen = &flag;
        if (!chosen) return {false, "unknown option '" + args[i] + "' (see --help)"};
        if (chosen->argument)
        {
            if (!hasInlineValue)
            {
                if (i + 1 >= args.size())
                    return {false, std::string(chosen->name) + " needs a value " + chosen->argument};
                // Moves the index past the value so that the loop doesn't read it as an option.
                // The word is taken as it stands, even if it begins with dashes.
                value = args[++i];
            }
            if (!chosen->apply(out, value))
                return {false, "bad value '" + value + "' for " + chosen->name + " (expected " +
                                   chosen->argument + ")"};
        }
        else
        {
            if (hasInlineValue) return {false, std::string(chosen->name) + " takes no value"};
            chosen->apply(out, value);
        }
    }
    return {};
}

std::string LaunchOptions::HelpText(const std::string& program)
{
    std::ostringstream text;
    text << "Usage: " << program << " [options]\n\nOptions:\n";
    for (const auto& flag : Flags())
    {
        std::string left =
            std::string("  ") + flag.name + (flag.argument ? std::string(" ") + flag.argument : "");
        text << left << ' ';
        // Pads the left part to 26 characters so that the help texts line up: "  --headless" has
        // 12, plus one space already written, so 13 more follow. A longer left part keeps just
        // that one space.
        for (size_t pad = left.size() + 1; pad < 26; ++pad)
            text << ' ';
        text << flag.help << '\n';
    }
    return text.str();
}

} // namespace Orchardine::Platform
