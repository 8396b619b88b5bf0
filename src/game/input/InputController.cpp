/*
 * Publishes the pointer position and click action through statics, so readers need no controller
 * instance.
 */
#include "game/input/InputController.h"

#include "platform/input/InputActions.h"

namespace Orchardine
{

void InputController::Awake()
{
    mousePositionAction = Platform::InputActions::FindAction(Platform::InputActions::POINT);
    if (mousePositionAction) mousePositionAction->Enable();
    clickAction = Platform::InputActions::FindAction(Platform::InputActions::CLICK);
    if (clickAction) clickAction->Enable();
    // Read once here so MousePosition is current before the first Update.
    if (mousePositionAction) mousePosition = mousePositionAction->ReadVector2();
}

void InputController::Update()
{
    if (mousePositionAction) mousePosition = mousePositionAction->ReadVector2();
}

void InputController::OnDestroy()
{
    // Drops the shared action only if it is still the registered one.
    if (clickAction == Platform::InputActions::FindAction(Platform::InputActions::CLICK))
        clickAction = nullptr;
}

} // namespace Orchardine
