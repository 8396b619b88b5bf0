#pragma once

#include <glm/vec2.hpp>

#include <string>

namespace Orchardine::Platform
{

// One named input action: a value (a pointer position) or a button (pressed or not). The device
// side (the window, a script, a test) writes it; the game reads it. The "this frame" answers hold
// from the frame in which the change happened until the next frame begins. A disabled action reads
// as zero and not pressed.
class InputAction
{
public:
    enum class Type
    {
        Value,
        Button
    };

    InputAction(std::string name, Type type) : name(std::move(name)), type(type) {}

    const std::string& Name() const { return name; }
    Type GetType() const { return type; }
    void Enable() { enabled = true; }
    void Disable() { enabled = false; }
    bool Enabled() const { return enabled; }

    // Reading.
    glm::vec2 ReadVector2() const { return enabled ? value : glm::vec2(0.0f); }
    bool IsPressed() const { return enabled && pressed; }
    bool WasPressedThisFrame() const { return enabled && pressedThisFrame; }
    bool WasReleasedThisFrame() const { return enabled && releasedThisFrame; }

    // Writing (device side).
    void SetValue(glm::vec2 newValue) { value = newValue; }
    // A press while held, or a release while up, changes nothing.
    void Press();
    void Release();
    void BeginFrame() { pressedThisFrame = releasedThisFrame = false; }
    void Reset();

private:
    std::string name;
    Type type;
    bool enabled = true;
    glm::vec2 value{0.0f};
    bool pressed = false;
    bool pressedThisFrame = false;
    bool releasedThisFrame = false;
};

} // namespace Orchardine::Platform
