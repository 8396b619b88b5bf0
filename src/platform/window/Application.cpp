/*
 * Owns the process side of a run: Init picks a mode and builds window, backend, engine and
 * renderer in that order, Run or StepFrame drives frames, and the destructor takes things down in
 * reverse. Input reaches the engine by two paths split by IsLifecycleEvent: the SDL watch handles
 * lifecycle events at once, and PumpEvents handles the rest at the start of each engine frame. A
 * screenshot is a pending path that AfterFrameDrawn consumes between drawing and presenting.
 */
#include "platform/window/Application.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/InputActions.h"
#include "platform/net/HttpClient.h"
#include "platform/render/GlesRenderBackend.h"
#include "platform/render/ImageFile.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/window/Window.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

namespace Orchardine::Platform
{
namespace
{
constexpr const char* PREFIX = "[Window]: ";
constexpr glm::ivec2 PHONE_SIZE{540, 960};

bool IsLifecycleEvent(const SDL_Event& event)
{
    switch (event.type)
    {
    case SDL_WINDOWEVENT:
        // Size changes are left to PumpEvents, which reads the new drawable size once the queue is
        // empty. Both paths use this one test, so with the watch installed an event is handled by
        // exactly one of them.
        return event.window.event != SDL_WINDOWEVENT_SIZE_CHANGED &&
               event.window.event != SDL_WINDOWEVENT_RESIZED;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERFOREGROUND:
    case SDL_APP_TERMINATING:
    case SDL_QUIT:
        return true;
    default:
        return false;
    }
}
} // namespace

// Pause, focus and quit are handled the moment SDL sees them, not at the next frame: a hidden
// browser tab draws no more frames, and a closing page has none left, yet the game must save.
int Application::WatchLifecycle(void* self, SDL_Event* event)
{
    auto* application = static_cast<Application*>(self);
    // SDL also leaves the event in the queue, where PumpEvents skips it. The return value of a
    // watch is ignored.
    if (application->engine && IsLifecycleEvent(*event))
        application->events.Handle(*event, *application->engine);
    return 0;
}

Application::Application(LaunchOptions options) : options(std::move(options)) {}

Application::~Application()
{
    // Comes first because the watch uses the engine and the event state through this pointer.
    if (window) SDL_DelEventWatch(WatchLifecycle, this);
    HttpClient::Shutdown(); // a request in flight does not hold back the quit
    renderer.reset();       // GL objects go while the context lives
    engine.reset();
    window.reset();
}

glm::ivec2 Application::DefaultWindowSize(glm::ivec2 usable)
{
    if (usable.x <= 0 || usable.y <= 0) return PHONE_SIZE;
    // As tall as most of the desktop allows, in the phone's 9:16 shape.
    float scale = std::min(usable.y * 0.85f / PHONE_SIZE.y, usable.x * 0.9f / PHONE_SIZE.x);
    // The floor keeps the window at 270 x 480 or more, even if a tiny desktop cannot hold that. On
    // a usable 1920 x 1080 the height decides: 918 / 960 = 0.956, giving 516 x 918.
    scale = std::max(scale, 0.5f);
    return {int(std::lround(PHONE_SIZE.x * scale)), int(std::lround(PHONE_SIZE.y * scale))};
}

RenderMode Application::ChooseMode(const LaunchOptions& options, bool displayAvailable)
{
    if (options.headless)
        return options.screenshotFile.empty() && !options.drawOffscreen ? RenderMode::Null
                                                                        : RenderMode::Offscreen;
    return displayAvailable ? RenderMode::Window : RenderMode::Offscreen;
}

long Application::FrameLimit() const
{
    // -1 stands for no limit. In a window the seconds are left to Run, which compares them with
    // the clock, since frame lengths vary there.
    long limit = options.frames ? *options.frames : -1;
    if (options.seconds && mode != RenderMode::Window)
    {
        double delta = engine->Settings().frameDelta;
        // Rounds up to cover the whole time: 2.5 s at a step of 0.02 is 125 frames. The small
        // subtraction keeps a quotient such as 100.00000000000001 from costing an extra frame.
        long bySeconds = static_cast<long>(std::ceil(*options.seconds / delta - 1e-9));
        limit = limit < 0 ? bySeconds : std::min(limit, bySeconds);
    }
    return limit;
}

bool Application::Init(std::string& error)
{
    auto fail = [&](std::string message)
    {
        error = std::move(message);
        Log::Error(PREFIX + error);
        return false;
    };
    bool display = !options.headless && Window::DisplayAvailable();
    mode = ChooseMode(options, display);
    if (!options.headless && !display)
    {
        // Drawing unseen with no limit would run on with nobody able to close it, so a run that
        // lost its display needs an end given.
        if (!options.frames && !options.seconds)
            return fail("no display to open a window on; run with --headless (add --screenshot FILE to draw "
                        "offscreen) or give --frames or --seconds");
        Log::Info(std::string(PREFIX) + "no display: drawing offscreen");
    }

    glm::ivec2 size{options.width, options.height};
    // One missing or non-positive side replaces both, so the shape stays that of a phone.
    if (size.x <= 0 || size.y <= 0)
        size = mode == RenderMode::Window ? DefaultWindowSize(Window::UsableDisplaySize()) : PHONE_SIZE;

    std::unique_ptr<IRenderBackend> backend;
    if (mode != RenderMode::Null)
    {
        WindowSettings settings;
        settings.width = size.x;
        settings.height = size.y;
        settings.offscreen = mode == RenderMode::Offscreen;
        std::string problem;
        window = Window::Open(settings, problem);
        if (!window) return fail(problem);
        // Needs the GL context that came with the window, so the window is opened first.
        auto gles = GlesRenderBackend::Create(problem);
        if (!gles) return fail("cannot start the renderer: " + problem);
        Log::Info(std::string(PREFIX) + (mode == RenderMode::Window ? "window " : "offscreen ") +
                  std::to_string(size.x) + "x" + std::to_string(size.y) + ", " + gles->DriverDescription());
        backend = std::move(gles);
        // From here on the size is in pixels, which on a high-density display exceeds the window's
        // own units. Events get both sizes to convert between them.
        size = window->DrawableSize();
        events.SetSizes(window->WindowSize(), size);
    }
    else
    {
        backend = std::make_unique<NullRenderBackend>();
    }
    Screen::SetSize(size.x, size.y);
    float dpi = 0;
    // The reported value is per window unit, so it is scaled to pixels: 110 dpi with a 540-unit
    // window drawn at 1080 pixels gives 220.
    if (mode == RenderMode::Window && SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr) == 0 && dpi > 0)
        Screen::SetDpi(dpi * float(size.x) / float(std::max(1, window->WindowSize().x)));

    EngineSettings engineSettings;
    // Without a window, time advances by fixed steps, which is what lets FrameLimit turn seconds
    // into a frame count.
    engineSettings.manualClock = mode != RenderMode::Window;
    engine = std::make_unique<Engine>(engineSettings);
    renderer = std::make_unique<RenderSystem>(std::move(backend));
    renderer->Attach(*engine);
    // First in line before every update: the frame's input and the answers of HTTP requests.
    beforeUpdateId = engine->beforeUpdate.Subscribe(
        [this]
        {
            InputActions::BeginFrame();
            PumpEvents();
            HttpClient::Poll();
        });
    // Added only once the engine exists, as the handler passes events to it.
    if (window) SDL_AddEventWatch(WatchLifecycle, this);
    // Catches a path without a file name before any frame runs; the folder is checked later, in
    // RequestScreenshot.
    if (!options.screenshotFile.empty() && !std::filesystem::path(options.screenshotFile).has_filename())
        return fail("cannot write the screenshot '" + options.screenshotFile + "': not a file name");
    return true;
}

glm::ivec2 Application::FrameSize() const
{
    return {Screen::Width(), Screen::Height()};
}

void Application::PumpEvents()
{
    if (!window) return;
    SDL_Event event;
    while (SDL_PollEvent(&event))
        if (!IsLifecycleEvent(event)) events.Handle(event, *engine); // the watch has handled those

    // Checked after the loop, so a burst of resize events leads to one size update.
    if (events.TakeResized())
    {
        glm::ivec2 drawable = window->DrawableSize();
        events.SetSizes(window->WindowSize(), drawable);
        Screen::SetSize(drawable.x, drawable.y);
    }
}

bool Application::RequestScreenshot(const std::filesystem::path& file, std::string& error)
{
    if (mode == RenderMode::Null)
    {
        error = "this run draws no pixels (headless without --screenshot)";
        return false;
    }
    std::error_code ec;
    auto folder = file.parent_path();
    // A bare file name has an empty folder part and means the current directory. The error_code
    // overload reports a bad path as false instead of throwing.
    if (!file.has_filename() || (!folder.empty() && !std::filesystem::is_directory(folder, ec)))
    {
        error = "cannot write the screenshot '" + file.string() + "': no such folder";
        return false;
    }
    // Only one request is held: a second one before the next frame replaces the first.
    pendingScreenshot = file;
    return true;
}

void Application::AfterFrameDrawn()
{
    if (pendingScreenshot.empty()) return;
    // Emptied before the attempt, so a failed screenshot is not retried every frame.
    std::filesystem::path file = std::exchange(pendingScreenshot, {});
    std::vector<std::uint8_t> pixels;
    glm::ivec2 size;
    std::string error;
    // The file is written only if the pixels were read; otherwise the error is from the read.
    screenshotWritten = renderer->Backend().ReadPixels(pixels, size, error) &&
                        ImageFile::WritePng(file, size.x, size.y, pixels.data(), error);
    if (screenshotWritten)
        Log::Info(std::string(PREFIX) + "screenshot " + file.string() + " (" + std::to_string(size.x) + "x" +
                  std::to_string(size.y) + ")");
    else
        Log::Error(std::string(PREFIX) + "screenshot not written: " + error);
}

void Application::StepFrame()
{
    if (!engine) return;
    engine->RunFrame();
    // Must stay before Present, because a buffer swap leaves the back buffer's contents undefined.
    AfterFrameDrawn();
    if (window) window->Present();
}

int Application::Run(const std::function<void()>& onFrame)
{
    if (!engine) return 1;
    const long limit = FrameLimit();
    const bool timed = mode == RenderMode::Window && options.seconds.has_value();
    const bool pace = mode == RenderMode::Window && !window->HasVsync();
    const auto frameTime = std::chrono::duration<double>(1.0 / std::max(1, Window::DisplayRefreshRate()));
    auto nextFrame = std::chrono::steady_clock::now();

    for (long frame = 0; !engine->QuitRequested(); ++frame)
    {
        if (limit >= 0 && frame >= limit) break;
        if (timed && Time::UnscaledTime() >= *options.seconds) break;
        bool last = (limit >= 0 && frame + 1 >= limit);
        if (onFrame) onFrame();
        engine->RunFrame();
        // Quit and time are tested again after the frame, since either can come true during it.
        // The request then still catches the frame just drawn, which is the last one.
        if (!options.screenshotFile.empty() &&
            (last || engine->QuitRequested() || (timed && Time::UnscaledTime() >= *options.seconds)))
        {
            std::string error;
            if (!RequestScreenshot(options.screenshotFile, error))
            {
                Log::Error(std::string(PREFIX) + error);
                return 1;
            }
        }
        AfterFrameDrawn();
        if (window) window->Present();
        // A minimised window may not wait for the display, so keep to its rate by hand then too.
        if (pace || (mode == RenderMode::Window && events.Paused()))
        {
            auto now = std::chrono::steady_clock::now();
            // Counting from the previous deadline, not from now, keeps sleep errors from adding
            // up. At 60 Hz each step is about 16.7 ms.
            nextFrame += std::chrono::duration_cast<std::chrono::steady_clock::duration>(frameTime);
            // Also covers the first paused frame after a long vsynced stretch, when the deadline
            // is far in the past.
            if (nextFrame < now) nextFrame = now; // fell behind: do not rush to catch up
            std::this_thread::sleep_until(nextFrame);
        }
    }
    // Also reached when the loop ended before any frame was drawn, as with a limit of 0.
    if (!options.screenshotFile.empty() && !screenshotWritten) return 1;
    return 0;
}

} // namespace Orchardine::Platform
