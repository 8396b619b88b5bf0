#pragma once

#include <glm/vec2.hpp>

#include <cstdint>

union SDL_Event;

namespace Orchardine::Platform
{

class Engine;

// Turns SDL's events into the engine's terms: mouse and first-finger touch into the input actions
// "Point" and "Click" (screen pixels, bottom-left origin), window resizes into the Screen size,
// minimise and restore into application pause, focus changes into application focus, and a close
// into a quit. Closing also delivers focus loss and pause first (once), as a phone does before an
// app ends, so that whatever saves on pause saves before the game goes.
class WindowEvents
{
public:
    // `windowSize` is the size in event coordinates, `drawableSize` in pixels (they differ on a
    // high-density display).
    void SetSizes(glm::ivec2 windowSize, glm::ivec2 drawableSize);
    // Handles one event; resizes arrive as `resized` true and the new drawable size is expected
    // through SetSizes before the next pointer event.
    void Handle(const SDL_Event& event, Engine& engine);

    bool Paused() const { return paused; }
    bool Focused() const { return focused; }
    // A resize was seen since the last call.
    bool TakeResized()
    {
        bool value = resized;
        resized = false;
        return value;
    }

private:
    glm::vec2 ToScreen(float x, float y) const;
    glm::vec2 TouchToScreen(float x, float y) const;
    void SetPaused(bool value, Engine& engine);
    void SetFocused(bool value, Engine& engine);

    glm::ivec2 windowSize{1, 1};
    glm::ivec2 drawableSize{1, 1};
    bool paused = false;
    bool focused = true;
    bool resized = false;
    bool fingerDown = false;
    std::int64_t finger = 0;
};

} // namespace Orchardine::Platform
