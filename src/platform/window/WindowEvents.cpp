/*
 * Translates SDL events into pointer input, pause and focus messages and a quit request. Handle
 * picks the case by event type; pointer positions are converted with the sizes last given to
 * SetSizes, and pause and focus go through setters that pass on changes only. Touch is reduced to
 * a single finger, followed from its press to its release.
 */
#include "platform/window/WindowEvents.h"

#include "platform/core/Engine.h"
#include "platform/input/InputActions.h"

#include <SDL2/SDL.h>

#include <glm/common.hpp>

#include <algorithm>

namespace Orchardine::Platform
{

void WindowEvents::SetSizes(glm::ivec2 window, glm::ivec2 drawable)
{
    // Both sizes are held at 1 or more, because ToScreen divides by the window size.
    windowSize = glm::max(window, glm::ivec2(1));
    drawableSize = glm::max(drawable, glm::ivec2(1));
}

glm::vec2 WindowEvents::ToScreen(float x, float y) const
{
    // Scales window coordinates to pixels and flips y. With a 540x960 window on a 1080x1920
    // surface the scale is 2, so (100, 200) becomes (200, 1920 - 400) = (200, 1520).
    glm::vec2 scale = glm::vec2(drawableSize) / glm::vec2(windowSize);
    return {x * scale.x, float(drawableSize.y) - y * scale.y};
}

glm::vec2 WindowEvents::TouchToScreen(float x, float y) const
{
    // SDL gives finger positions as fractions of the window, so the window size is not needed:
    // (0.25, 0.25) on 1080x1920 becomes (270, 1440).
    return {x * float(drawableSize.x), (1.0f - y) * float(drawableSize.y)};
}

void WindowEvents::SetPaused(bool value, Engine& engine)
{
    // Several SDL events can report one change, such as minimised and hidden; the engine hears of
    // it once. The flag is set before the call, so Paused() already gives the new value inside it.
    if (paused == value) return;
    paused = value;
    engine.SendApplicationPause(value);
}

void WindowEvents::SetFocused(bool value, Engine& engine)
{
    if (focused == value) return;
    focused = value;
    engine.SendApplicationFocus(value);
}

void WindowEvents::Handle(const SDL_Event& event, Engine& engine)
{
    switch (event.type)
    {
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID) break; // the finger events carry it
        InputActions::MovePointer(ToScreen(float(event.motion.x), float(event.motion.y)));
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // SDL also makes mouse events out of touches; taking those too would click twice.
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
        if (event.type == SDL_MOUSEBUTTONDOWN)
            InputActions::PressAt(ToScreen(float(event.button.x), float(event.button.y)));
        else
            InputActions::ReleaseAt(ToScreen(float(event.button.x), float(event.button.y)));
        break;
    case SDL_FINGERDOWN:
        if (fingerDown) break; // only the first finger clicks
        fingerDown = true;
        // Until this finger lifts, a second one can neither move nor release the pointer.
        finger = event.tfinger.fingerId;
        InputActions::PressAt(TouchToScreen(event.tfinger.x, event.tfinger.y));
        break;
    case SDL_FINGERMOTION:
        if (fingerDown && event.tfinger.fingerId == finger)
            InputActions::MovePointer(TouchToScreen(event.tfinger.x, event.tfinger.y));
        break;
    case SDL_FINGERUP:
        if (!fingerDown || event.tfinger.fingerId != finger) break;
        fingerDown = false;
        InputActions::ReleaseAt(TouchToScreen(event.tfinger.x, event.tfinger.y));
        break;
    case SDL_WINDOWEVENT:
        switch (event.window.event)
        {
        // Both events can arrive for one resize; they set the same flag, which TakeResized clears.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            resized = true;
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            SetPaused(true, engine);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED:
            SetPaused(false, engine);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            SetFocused(true, engine);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            SetFocused(false, engine);
            break;
        default:
            break;
        }
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        SetPaused(true, engine);
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        SetPaused(false, engine);
        break;
    case SDL_APP_TERMINATING:
    case SDL_QUIT:
        // The quit request comes last, after the messages that let the game save. If minimising
        // had paused the game already, no second pause is sent.
        SetFocused(false, engine);
        SetPaused(true, engine);
        engine.RequestQuit();
        break;
    default:
        break;
    }
}

} // namespace Orchardine::Platform
