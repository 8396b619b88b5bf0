#pragma once

#include "platform/core/Component.h"

#include <glm/vec2.hpp>

namespace Orchardine
{

namespace Platform
{
class InputAction;
}

// Reads the pointer for the board: the action set's "Point" (the pointer position in screen pixels)
// and "Click" (the press), enabled at creation; the position is read again every frame.
class InputController : public Platform::Component
{
public:
    static glm::vec2 MousePosition() { return mousePosition; }
    // The "Click" action, or none before an input controller was created.
    static Platform::InputAction* ClickAction() { return clickAction; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    Platform::InputAction* mousePositionAction = nullptr;

    static inline glm::vec2 mousePosition{0.0f};
    static inline Platform::InputAction* clickAction = nullptr;
};

} // namespace Orchardine
