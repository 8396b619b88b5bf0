/*
 * Turns device writes into a held state and per-frame flags; a press and release within one frame
 * leave both flags set.
 */
#include "platform/input/InputAction.h"

namespace Orchardine::Platform
{

void InputAction::Press()
{
    if (pressed) return;
    pressed = true;
    pressedThisFrame = true;
}

void InputAction::Release()
{
    if (!pressed) return;
    pressed = false;
    releasedThisFrame = true;
}

void InputAction::Reset()
{
    value = glm::vec2(0.0f);
    pressed = pressedThisFrame = releasedThisFrame = false;
}

} // namespace Orchardine::Platform
