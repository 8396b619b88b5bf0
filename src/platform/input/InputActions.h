#pragma once

#include "platform/input/InputAction.h"

#include <glm/vec2.hpp>

#include <string_view>

namespace Orchardine::Platform
{

// The game's action set: "Point", the pointer position in screen pixels ((0, 0) at the bottom
// left, y upward, as the Screen and the camera use), and "Click", the primary mouse button or the
// first finger. Mouse and touch from the window, a script or a test all feed it through the same
// calls. Main thread only.
class InputActions
{
public:
    static constexpr const char* POINT = "Point";
    static constexpr const char* CLICK = "Click";

    // The action of that name, or nullptr.
    static InputAction* FindAction(std::string_view name);
    static InputAction& Point() { return point; }
    static InputAction& Click() { return click; }

    static glm::vec2 PointerPosition() { return point.ReadVector2(); }

    // Device side: called at the start of every frame, before the frame's events are fed in.
    static void BeginFrame();
    // A pointer moved to `position` (screen pixels, bottom-left origin).
    static void MovePointer(glm::vec2 position) { point.SetValue(position); }
    // The button or finger went down (or up) at `position`.
    static void PressAt(glm::vec2 position);
    static void ReleaseAt(glm::vec2 position);
    // Back to the start state, every action enabled (between tests and runs).
    static void Reset();

private:
    static inline InputAction point{POINT, InputAction::Type::Value};
    static inline InputAction click{CLICK, InputAction::Type::Button};
};

} // namespace Orchardine::Platform
