/*
 * Starts the game from the command line. Arguments that do not parse end the program with code 2
 * and a message on stderr, and a request for help prints the text and ends with 0; otherwise
 * GameApp::Run decides the exit code.
 */
#include "game/app/GameApp.h"
#include "platform/app/LaunchOptions.h"
#include "platform/core/Random.h"

#include <cstdio>
#include <string>
#include <vector>

using namespace Orchardine;
using namespace Orchardine::Platform;

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    LaunchOptions options;
    auto parsed = LaunchOptions::Parse(args, options);
    if (!parsed.ok)
    {
        std::fprintf(stderr, "orchardine: %s\n", parsed.error.c_str());
        return 2;
    }
    if (options.help)
    {
        std::fputs(LaunchOptions::HelpText("orchardine").c_str(), stdout);
        return 0;
    }
    // Seeded before the game starts, so that draws made during its start already follow the given
    // seed.
    if (options.seed) Random::Seed(*options.seed);
    return GameApp::Run(options);
}
