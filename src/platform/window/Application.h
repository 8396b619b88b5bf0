#pragma once

#include "platform/app/LaunchOptions.h"
#include "platform/window/WindowEvents.h"

#include <glm/vec2.hpp>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

union SDL_Event;

namespace Orchardine::Platform
{

class Engine;
class RenderSystem;
class Window;

// How a run draws: into a window on the display, into SDL's offscreen surface (no display needed;
// the same GL renderer, for screenshots), or not at all (the null renderer, headless runs).
enum class RenderMode
{
    Window,
    Offscreen,
    Null
};

// The game's process: picks the drawing mode from the command line, opens the window or the
// offscreen surface, makes the engine and the renderer, and runs the main loop at the display's
// rate (or, headless, on the fixed step as fast as it can). Window events become input actions,
// screen size changes and application pause and focus; the shared HTTP client's answers are handed
// out at the start of every frame, and its requests in flight are stopped when the application
// goes; the screenshot of `--screenshot` is written after the last frame.
class Application
{
public:
    explicit Application(LaunchOptions options);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Opens everything; false with the reason in `error` (also logged).
    bool Init(std::string& error);

    Engine& GetEngine() { return *engine; }
    RenderSystem& Renderer() { return *renderer; }
    RenderMode Mode() const { return mode; }
    const LaunchOptions& Options() const { return options; }
    // The drawing surface in pixels.
    glm::ivec2 FrameSize() const;

    // Runs frames until a quit or the `--frames` / `--seconds` limit; `onFrame` runs before each
    // frame. Returns the exit code: 0, or 1 when the screenshot could not be written.
    int Run(const std::function<void()>& onFrame = {});
    // One frame for a caller that steps the loop itself (tests, benchmarks): the frame, a requested
    // screenshot, the present. No frame limit applies.
    void StepFrame();

    // Writes a PNG of the next frame drawn, right after it is drawn. False (with the reason) when
    // this run draws no pixels or the file's folder does not exist; a failure to write is logged.
    bool RequestScreenshot(const std::filesystem::path& file, std::string& error);
    // Whether the last requested screenshot was written.
    bool LastScreenshotWritten() const { return screenshotWritten; }

    // A phone-like portrait size (540 × 960 in shape) that fits `usableDisplay` ((0, 0): unknown).
    static glm::ivec2 DefaultWindowSize(glm::ivec2 usableDisplay);
    // The mode a command line asks for, given whether a display exists.
    static RenderMode ChooseMode(const LaunchOptions& options, bool displayAvailable);

private:
    static int WatchLifecycle(void* self, SDL_Event* event);
    void PumpEvents();
    void AfterFrameDrawn();
    long FrameLimit() const;

    LaunchOptions options;
    RenderMode mode = RenderMode::Null;
    std::unique_ptr<Window> window;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<RenderSystem> renderer;
    WindowEvents events;
    std::filesystem::path pendingScreenshot;
    bool screenshotWritten = false;
    int beforeUpdateId = 0;
};

} // namespace Orchardine::Platform
