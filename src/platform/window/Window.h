#pragma once

#include <glm/vec2.hpp>

#include <memory>
#include <string>

struct SDL_Window;

namespace Orchardine::Platform
{

struct WindowSettings
{
    std::string title = "Orchardine";
    int width = 540;
    int height = 960;
    bool offscreen = false; // draw through SDL's offscreen driver (EGL, no display needed)
    bool resizable = true;
    bool vsync = true;
};

// An SDL2 window with a current OpenGL ES 2.0 context, on a display or offscreen. Present shows
// the frame just drawn. One window at a time; main thread only.
class Window
{
public:
    // Opens the window; nullptr and a message when the video system, the window or the context
    // cannot be made.
    static std::unique_ptr<Window> Open(const WindowSettings& settings, std::string& error);
    // Whether a display can be opened at all (false on a machine without one).
    static bool DisplayAvailable();
    // The usable desktop area of the first display, or (0, 0) when unknown.
    static glm::ivec2 UsableDisplaySize();
    // The display's refresh rate in Hz, or 60 when unknown.
    static int DisplayRefreshRate();

    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    void Present();
    // The size of the drawing surface in pixels (larger than the window's on a high-density display).
    glm::ivec2 DrawableSize() const;
    // The window's size in its own (event) coordinates.
    glm::ivec2 WindowSize() const;
    bool IsOffscreen() const { return offscreen; }
    bool HasVsync() const { return vsync; }
    SDL_Window* Handle() const { return window; }

private:
    Window() = default;

    SDL_Window* window = nullptr;
    void* context = nullptr;
    bool offscreen = false;
    bool vsync = false;
};

} // namespace Orchardine::Platform
