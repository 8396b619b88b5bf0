/*
 * Turns a press into a click on a board object: Update decides whether presses count this frame,
 * then ClickAt casts the ray and notifies the object.
 */
#include "game/input/RaycastController.h"

#include "core/ui/UIController.h"
#include "game/input/IClickableObject.h"
#include "game/input/InputController.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputAction.h"
#include "platform/render/Camera.h"
#include "platform/render/Physics2D.h"

namespace Orchardine
{

void RaycastController::Enable()
{
    isActive = true;
    OnInputActivated.Invoke();
}

// Does not look at isActive, isRaycastEnabled or pop-ups; those tests are in Update, so a direct
// caller bypasses them.
bool RaycastController::ClickAt(glm::vec2 screenPoint)
{
    Platform::Camera* camera = Platform::Camera::Main();
    if (!camera) return false;
    Platform::RaycastHit hit = Platform::Physics2D::Raycast(camera->ScreenPointToRay(screenPoint));
    Platform::GameObject* object = hit ? hit.GetGameObject() : nullptr;
    if (!object) return false;
    auto* clickable = object->GetComponent<IClickableObject>();
    if (!clickable) return false;
    // A gate function that was never set counts as a refusal, here and in Update, so clicks need
    // SetLevelGate first.
    if (!levelGate.isLevelLoaded || !levelGate.isLevelLoaded()) return false;
    clickable->OnObjectClicked();
    return true;
}

void RaycastController::Update()
{
    if (!isActive) return;
    if (!levelGate.isRaycastEnabled || !levelGate.isRaycastEnabled()) return;
    if (UIController::IsPopupOpened()) return;
    Platform::InputAction* click = InputController::ClickAction();
    if (!click || !click->WasPressedThisFrame()) return;
    ClickAt(InputController::MousePosition());
}

} // namespace Orchardine
