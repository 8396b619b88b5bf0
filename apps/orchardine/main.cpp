#include "core/assets/AssetLoader.h"
#include "platform/app/LaunchOptions.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/render/SpriteRegistry.h"
#include "platform/window/Application.h"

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
    if (options.seed) Random::Seed(*options.seed);

    Application application(options);
    std::string error;
    if (!application.Init(error))
    {
        std::fprintf(stderr, "orchardine: %s\n", error.c_str());
        return 1;
    }
    SpriteRegistry::LoadFolder(AssetLoader::Root() / "sprites");
    return application.Run();
}
