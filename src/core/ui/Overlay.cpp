/*
 * Runs screen transitions through one shared panel. The constructor picks or builds the panel,
 * prepares it in its switched-off state and then publishes itself as the instance that the static
 * Show and Hide work on. Both go through Check first, so a call made without an overlay, or after
 * its panel has gone, logs an error and drops the request together with its callback.
 */
#include "core/ui/Overlay.h"

#include "core/ui/DummyOverlayPanel.h"
#include "core/ui/IOverlayPanel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/RectTransform.h"

namespace Orchardine
{
using namespace Platform;

Overlay::Overlay(GameObject& startupObject)
{
    // A pass that finds no panel leaves `panel` null, so the stand-by is built only when the whole
    // loop came up empty.
    for (Transform* child : startupObject.GetTransform().Children())
        if ((panel = child->GetGameObject().GetComponent<IOverlayPanel>())) break;
    if (!panel) panel = BuildTemporaryPanel(startupObject);
    // The interface pointer cannot tell when its object dies, so the same object is also tracked
    // weakly as a component, and Panel() answers null once that is gone.
    panelComponent = dynamic_cast<Component*>(panel);
    panel->Init();
    panel->SetState(false);
    panel->SetLoadingState(false);
    instance = this;
}

Overlay::~Overlay()
{
    if (IOverlayPanel* live = Panel()) live->Clear();
    if (instance == this) instance = nullptr;
}

IOverlayPanel* Overlay::Panel() const
{
    return panelComponent ? panel : nullptr;
}

IOverlayPanel* Overlay::BuildTemporaryPanel(GameObject& startupObject)
{
    GameObject* object = GameObject::Create(TEMP_PANEL_NAME, &startupObject.GetTransform());
    object->SetLayer(UI_LAYER);
    object->AddComponent<RectTransform>()->Stretch();
    auto* canvas = object->AddComponent<Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(TEMP_SORTING_ORDER);
    object->AddComponent<CanvasScaler>();
    object->AddComponent<GraphicRaycaster>();
    return object->AddComponent<DummyOverlayPanel>();
}

bool Overlay::Check()
{
    if (instance && instance->Panel()) return true;
    Log::Error(
        "[Overlay]: Overlay is not initialized. Add an OverlayPreInitializer to the Initializer object.");
    return false;
}

void Overlay::Show(float duration, SimpleCallback onCompleted, bool showLoadingAnimation)
{
    if (!Check()) return;
    IOverlayPanel* panel = instance->Panel();
    if (panel->IsActive()) return;
    panel->SetState(true);
    panel->Show(duration, std::move(onCompleted));
    if (showLoadingAnimation) panel->SetLoadingState(true);
}

void Overlay::Hide(float duration, SimpleCallback onCompleted)
{
    if (!Check()) return;
    IOverlayPanel* panel = instance->Panel();
    if (!panel->IsActive()) return;
    // The panel may be destroyed while it animates, so the completion tests this weak reference
    // before touching the raw pointer. The caller's callback runs either way, after the panel has
    // been switched off.
    WeakRef<Component> alive = instance->panelComponent;
    panel->Hide(duration,
                [panel, alive, onCompleted = std::move(onCompleted)]
                {
                    if (alive)
                    {
                        panel->SetState(false);
                        panel->SetLoadingState(false);
                    }
                    if (onCompleted) onCompleted();
                });
}

} // namespace Orchardine
