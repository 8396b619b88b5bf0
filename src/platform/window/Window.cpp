/*
 * Wraps SDL's video subsystem, a window and its OpenGL ES 2.0 context in one object. Open starts
 * the driver, sets the context attributes, creates the window and then the context; the destructor
 * takes them down in reverse. DisplayAvailable and UsableDisplaySize share the same subsystem:
 * they start it for the length of the call when it is not running and leave a running one alone.
 */
#include "platform/window/Window.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <cstring>

#if defined(__linux__)
#include <dlfcn.h>
#include <link.h>
#endif

namespace Orchardine::Platform
{
namespace
{
// Starts SDL's video with the named driver (nullptr: SDL's own choice); the hint only applies
// while video is not running.
bool StartVideo(const char* driver, std::string& error)
{
    // A running driver is kept when the caller names none or the same one. Asking for "offscreen"
    // while "x11" runs ends video first, so that the new choice can take effect.
    if (SDL_WasInit(SDL_INIT_VIDEO))
    {
        const char* current = SDL_GetCurrentVideoDriver();
        if (!driver || (current && SDL_strcmp(current, driver) == 0)) return true;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    // Set even when no driver is named: a hint outlives the subsystem, so a name from an earlier
    // start would otherwise still apply.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, driver ? driver : "");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    {
        error = std::string("cannot start the video system") +
                (driver ? std::string(" (") + driver + ")" : "") + ": " + SDL_GetError();
        return false;
    }
    return true;
}

// Keeps the GL driver libraries that the context loaded in memory for the rest of the process.
// Reloading them for every window is slow, and some drivers leave allocations behind when unloaded
// that the leak checker of the test build can then no longer attribute to them.
void PinDriverLibraries()
{
#if defined(__linux__)
    // Walks the libraries loaded at this moment, so it has to run while the driver is in memory:
    // Open calls it once the context exists, the destructor before the context goes. Returning 0
    // keeps the walk going.
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*)
        {
            const char* name = info->dlpi_name;
            // The main program is listed with an empty name.
            if (!name || !*name) return 0;
            for (const char* part : {"EGL", "GLX", "_dri", "gallium", "glapi", "LLVM"})
                if (std::strstr(name, part))
                {
                    // RTLD_NOLOAD opens only what is already loaded, so nothing new comes in;
                    // RTLD_NODELETE keeps it mapped after its last reference goes.
                    dlopen(name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE); // a deliberate extra reference
                    break;
                }
            return 0;
        },
        nullptr);
#endif
}
} // namespace

// While video runs, the answer comes from the current driver's name, so an offscreen session
// reports no display even on a machine that has one.
bool Window::DisplayAvailable()
{
    if (SDL_WasInit(SDL_INIT_VIDEO))
    {
        const char* current = SDL_GetCurrentVideoDriver();
        return current && SDL_strcmp(current, "offscreen") != 0 && SDL_strcmp(current, "dummy") != 0;
    }
#if defined(__linux__)
    // Without these SDL can open no window; asking it would only print errors.
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // Either variable is enough; one set to an empty value counts as unset.
    if ((!x11 || !*x11) && (!wayland || !*wayland)) return false;
#endif
    std::string error;
    if (!StartVideo(nullptr, error)) return false;
    bool usable = SDL_GetNumVideoDisplays() > 0;
    // Ends the trial start, so that Open can still pick its own driver.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return usable;
}

glm::ivec2 Window::UsableDisplaySize()
{
    // Remembered so that only a start made here is undone; the video of an open window must
    // survive the query.
    bool started = SDL_WasInit(SDL_INIT_VIDEO);
    std::string error;
    if (!started && !StartVideo(nullptr, error)) return {0, 0};
    SDL_Rect bounds{};
    glm::ivec2 size{0, 0};
    if (SDL_GetNumVideoDisplays() > 0 && SDL_GetDisplayUsableBounds(0, &bounds) == 0)
        size = {bounds.w, bounds.h};
    if (!started) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return size;
}

int Window::DisplayRefreshRate()
{
    SDL_DisplayMode mode{};
    // SDL gives a rate of 0 when it does not know it, hence the last test. This query starts no
    // video, so before Open it answers 60.
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0)
        return mode.refresh_rate;
    return 60;
}

std::unique_ptr<Window> Window::Open(const WindowSettings& settings, std::string& error)
{
    // Checked before video starts, so a bad size leaves nothing to undo.
    if (settings.width <= 0 || settings.height <= 0)
    {
        error = "bad window size " + std::to_string(settings.width) + "x" + std::to_string(settings.height);
        return nullptr;
    }
    if (!StartVideo(settings.offscreen ? "offscreen" : nullptr, error)) return nullptr;

    // The attributes must be in place before the window is created, as they decide its pixel
    // format. The reset drops what an earlier window asked for.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.resizable && !settings.offscreen) flags |= SDL_WINDOW_RESIZABLE;
    if (settings.offscreen) flags |= SDL_WINDOW_HIDDEN;

    // From here the object owns what is made, and an early return cleans up through the
    // destructor.
    std::unique_ptr<Window> result(new Window());
    result->offscreen = settings.offscreen;
    result->window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      settings.width, settings.height, flags);
    if (!result->window)
    {
        error = std::string("cannot open the window: ") + SDL_GetError();
        // The destructor ends video only if there is a window, so this path must do it itself.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    result->context = SDL_GL_CreateContext(result->window);
    if (!result->context)
    {
        error = std::string("cannot create an OpenGL ES 2.0 context: ") + SDL_GetError();
        return nullptr; // the destructor closes the window
    }
    SDL_GL_MakeCurrent(result->window, result->context);
    PinDriverLibraries();
    // Records what the driver granted, not what was asked for: true only when the call for an
    // interval of 1 succeeds.
    result->vsync = !settings.offscreen && settings.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (settings.offscreen) SDL_GL_SetSwapInterval(0);
    return result;
}

Window::~Window()
{
    PinDriverLibraries(); // also those the driver loaded while drawing
    // The context goes before the window it belongs to, and video goes last.
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    if (window) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::Present()
{
    SDL_GL_SwapWindow(window);
}

glm::ivec2 Window::DrawableSize() const
{
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    return {w, h};
}

glm::ivec2 Window::WindowSize() const
{
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    return {w, h};
}

} // namespace Orchardine::Platform
