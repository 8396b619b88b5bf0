/*
 * Feeds pointer moves and presses into the two shared actions and finds them by name.
 */
#include "platform/input/InputActions.h"

namespace Orchardine::Platform
{

InputAction* InputActions::FindAction(std::string_view name)
{
    if (name == POINT) return &point;
    if (name == CLICK) return &click;
    return nullptr;
}

void InputActions::BeginFrame()
{
    point.BeginFrame();
    click.BeginFrame();
}

void InputActions::PressAt(glm::vec2 position)
{
    // The position goes first, so Click goes down with Point already at the new place.
    point.SetValue(position);
    click.Press();
}

void InputActions::ReleaseAt(glm::vec2 position)
{
    point.SetValue(position);
    click.Release();
}

void InputActions::Reset()
{
    for (InputAction* action : {&point, &click})
    {
        action->Reset();
        action->Enable();
    }
}

} // namespace Orchardine::Platform
