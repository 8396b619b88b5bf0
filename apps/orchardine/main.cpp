#include "platform/app/LaunchOptions.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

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

    EngineSettings settings;
    settings.manualClock = options.headless;
    Engine engine(settings);

    long frameLimit = -1;
    if (options.frames) frameLimit = *options.frames;
    if (options.seconds)
    {
        long bySeconds = static_cast<long>(std::ceil(*options.seconds / settings.frameDelta - 1e-9));
        frameLimit = frameLimit < 0 ? bySeconds : std::min(frameLimit, bySeconds);
    }
    if (!options.headless && frameLimit < 0)
    {
        Log::Error("The window backend is not built yet; run with --headless.");
        return 1;
    }
    for (long frame = 0; (frameLimit < 0 || frame < frameLimit) && !engine.QuitRequested(); ++frame)
        engine.RunFrame();
    return 0;
}
