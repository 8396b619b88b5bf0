/*
 * Builds the buttons of the active power-ups, then shows, locks and redraws them as levels start
 * and power-ups change. Init has to run first: it fills the list the other methods walk and
 * records where the floating text rests. Update polls the dirty marks, while a use redraws the
 * whole row at once and may float a message. Each button's IsActive flag remembers whether the
 * level shows it, so the row can be hidden and brought back without the unused ones.
 */
#include "modules/power_ups/PUUIController.h"

#include "core/tween/RectTransformTweenCases.h"
#include "modules/power_ups/PUBehavior.h"
#include "modules/power_ups/PUController.h"
#include "modules/power_ups/PUSettings.h"
#include "modules/power_ups/PUUIBehavior.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Orchardine
{
using namespace Platform;

void PUUIController::ActivateGame()
{
    // The activator is optional; without one a press simply goes on.
    if (gameActivator) gameActivator();
}

void PUUIController::Init(PUController& controller)
{
    powerUpController = &controller;
    if (RectTransform* box = floatingTextRectTransform.Get())
    {
        // Read while the box is at rest, before any message moves or resizes it; SpawnFloatingText
        // starts each message from these values.
        defaultFloatingTextPosition = box->AnchoredPosition();
        defaultFloatingTextWidth = box->SizeDelta().x;
        box->GetGameObject().SetActive(false);
    }
    uiBehaviors.clear();
    Transform* container = containerTransform ? &containerTransform.Get()->GetTransform() : nullptr;
    for (PUBehavior* behavior : PUController::ActivePowerUps())
    {
        GameObject* object = buttonTemplate.IsValid() ? buttonTemplate.Instantiate(container) : nullptr;
        PUUIBehavior* button = object ? object->GetComponentInChildren<PUUIBehavior>(true) : nullptr;
        if (!button)
        {
            // An instance without a PUUIBehavior would be left lying in the container, so it is
            // removed and that power-up gets no button.
            if (object) GameObject::Destroy(object);
            continue;
        }
        // Scripts and the bot press it by this name ("UndoButton").
        if (behavior->Settings()) object->SetName(ToString(behavior->Settings()->type) + "Button");
        // The button keeps a pointer to the behavior, which must therefore live as long as the
        // button uses it.
        button->Initialise(*behavior);
        uiBehaviors.push_back(button);
    }
    if (GameObject* view = selectionPanelObject.Get()) view->SetActive(false);
    if (showSelectionPanel)
        if (Button* close = selectionCloseButton.Get())
            close->OnClick().Subscribe([this] { OnSelectionCloseButtonClicked(); });
}

void PUUIController::OnDestroy()
{
    if (floatingTextTweenCase && floatingTextTweenCase->IsActive()) floatingTextTweenCase->Kill();
}

void PUUIController::Update()
{
    // Redraw clears the mark, so several changes between two updates cost a single redraw.
    for (PUUIBehavior* button : uiBehaviors)
        if (PUBehavior* behavior = button->Behavior(); behavior && behavior->IsDirty()) button->Redraw();
}

void PUUIController::OnLevelLoaded(int levelNumber)
{
    for (PUUIBehavior* button : uiBehaviors)
    {
        PUBehavior* behavior = button->Behavior();
        if (behavior && behavior->IsActive())
        {
            button->Activate();
            button->SetBlockState(levelNumber);
        }
        else
            button->Disable();
        // Has to follow Activate, whose redraw may have started a countdown display that this call
        // takes down.
        button->OnLevelStarted(levelNumber);
    }
}

void PUUIController::OnPowerUpUsed(PUBehavior& behavior)
{
    // The whole row is redrawn, whichever power-up was used.
    RedrawPanels();
    std::string message = behavior.GetFloatingMessage();
    if (!message.empty()) SpawnFloatingText(message);
}

void PUUIController::RedrawPanels()
{
    for (PUUIBehavior* button : uiBehaviors)
        button->Redraw();
}

void PUUIController::SpawnFloatingText(const std::string& message)
{
    RectTransform* box = floatingTextRectTransform.Get();
    Text* text = floatingText.Get();
    if (!box || !text) return;
    // An old rise left running would move the box against the new one and hide it when it
    // completes.
    if (floatingTextTweenCase && floatingTextTweenCase->IsActive()) floatingTextTweenCase->Kill();
    box->GetGameObject().SetActive(true);
    text->SetText(message);
    // The height is measured from the text, so the message must be set before this; the width
    // stays as authored.
    box->SetSizeDelta({defaultFloatingTextWidth, text->PreferredHeight()});
    box->SetAnchoredPosition(defaultFloatingTextPosition);
    WeakRef<RectTransform> handle(box);
    // From a resting height of 100 the box rises to 150 over floatingTextDelay seconds and is then
    // hidden.
    floatingTextTweenCase = RectTransformTweenCases::DOAnchoredPosition(
        *box, defaultFloatingTextPosition + glm::vec2(0.0f, FLOATING_TEXT_RISE), floatingTextDelay);
    // With no tween there is no completion to hide the box, so it is hidden here and the message
    // does not stay on screen.
    if (!floatingTextTweenCase)
    {
        box->GetGameObject().SetActive(false);
        return;
    }
    floatingTextTweenCase->SetEasing(floatingTextEasing)
        ->OnComplete(
            [handle]
            {
                // The box may be destroyed while it rises, hence the weak reference.
                if (RectTransform* rising = handle.Get()) rising->GetGameObject().SetActive(false);
            });
}

void PUUIController::OnPowerUpSelected(PUBehavior& behavior)
{
    if (!showSelectionPanel) return;
    if (GameObject* view = selectionPanelObject.Get()) view->SetActive(true);
    PUSettings* settings = behavior.Settings();
    // Without settings the view still opens, but keeps the icon and description it had.
    if (Image* icon = selectionIconImage.Get(); icon && settings) icon->SetSprite(settings->Icon());
    if (Text* description = selectionDescriptionText.Get(); description && settings)
        description->SetText(settings->description);
}

void PUUIController::OnPowerUpUnselected()
{
    if (GameObject* view = selectionPanelObject.Get()) view->SetActive(false);
}

void PUUIController::OnSelectionCloseButtonClicked()
{
    // The view closes here directly, whatever the controller then does about the selection.
    OnPowerUpUnselected();
    PUController::UnselectPowerUp();
}

PUUIBehavior* PUUIController::GetPanel(PUType type) const
{
    // The first match wins, and buttons without settings are skipped.
    for (PUUIBehavior* button : uiBehaviors)
        if (button->Settings() && button->Settings()->type == type) return button;
    return nullptr;
}

void PUUIController::HidePanel(PUType type)
{
    // Hides the object but leaves the button's IsActive flag alone, which is what ShowPanel checks
    // before bringing it back.
    if (PUUIBehavior* button = GetPanel(type)) button->GetGameObject().SetActive(false);
}

void PUUIController::ShowPanel(PUType type)
{
    if (PUUIBehavior* button = GetPanel(type); button && button->IsActive())
        button->GetGameObject().SetActive(true);
}

void PUUIController::HidePanels()
{
    for (PUUIBehavior* button : uiBehaviors)
        button->GetGameObject().SetActive(false);
}

void PUUIController::ShowPanels()
{
    // Buttons that OnLevelLoaded disabled have their flag cleared and stay hidden.
    for (PUUIBehavior* button : uiBehaviors)
        if (button->IsActive()) button->GetGameObject().SetActive(true);
}

} // namespace Orchardine
