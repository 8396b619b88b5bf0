// orchardine-gl-baseline [--size WxH] [--frames N]: opens the game's offscreen window and renderer
// and draws N empty frames, flushed as the game's are; exits 1 when there is no EGL device.
#include "platform/render/GlesRenderBackend.h"
#include "platform/window/Window.h"

#include <cstdio>
#include <cstdlib>
#include <string>

using namespace Orchardine::Platform;

int main(int argc, char** argv)
{
    WindowSettings settings;
    settings.offscreen = true;
    long frames = 600;
    for (int i = 1; i + 1 < argc; i += 2)
    {
        std::string flag = argv[i];
        if (flag == "--size" && std::sscanf(argv[i + 1], "%dx%d", &settings.width, &settings.height) == 2)
            continue;
        if (flag == "--frames")
            frames = std::atol(argv[i + 1]);
        else
        {
            std::fprintf(stderr, "usage: orchardine-gl-baseline [--size WxH] [--frames N]\n");
            return 2;
        }
    }
    std::string error;
    auto window = Window::Open(settings, error);
    auto backend = window ? GlesRenderBackend::Create(error) : nullptr;
    if (!backend)
    {
        std::fprintf(stderr, "orchardine-gl-baseline: %s\n", error.c_str());
        return 1;
    }
    for (long frame = 0; frame < frames; ++frame)
    {
        backend->BeginFrame({settings.width, settings.height}, Color::Black());
        backend->EndFrame();
        window->Present();
    }
    return 0;
}
