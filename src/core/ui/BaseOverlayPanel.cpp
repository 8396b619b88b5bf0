/*
 * Switches a panel through the enabled flag of its canvas, which PanelCanvas looks up when first
 * needed and then caches. Without a canvas the panel reads as inactive and SetState does nothing.
 */
#include "core/ui/BaseOverlayPanel.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"

namespace Orchardine
{

void BaseOverlayPanel::Awake()
{
    PanelCanvas();
}

Platform::Canvas* BaseOverlayPanel::PanelCanvas() const
{
    if (!canvas) canvas = GetComponent<Platform::Canvas>();
    return canvas.Get();
}

bool BaseOverlayPanel::IsActive() const
{
    Platform::Canvas* own = PanelCanvas();
    return own && own->Enabled();
}

void BaseOverlayPanel::SetState(bool state)
{
    if (Platform::Canvas* own = PanelCanvas()) own->SetEnabled(state);
}

void BaseOverlayPanel::SetLoadingState(bool state)
{
    if (Platform::GameObject* indicator = loadingObject.Get()) indicator->SetActive(state);
}

} // namespace Orchardine
