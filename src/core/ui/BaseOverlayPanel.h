#pragma once

#include "core/ui/IOverlayPanel.h"
#include "platform/core/Component.h"
#include "platform/core/WeakRef.h"

namespace Orchardine
{
namespace Platform
{
class Canvas;
}

// The common part of the overlay panels: the panel is on while its canvas is, and it may carry a
// loading indicator.
class BaseOverlayPanel : public Platform::Component, public IOverlayPanel
{
public:
    // Optional: shown by SetLoadingState(true).
    Platform::WeakRef<Platform::GameObject> loadingObject;

    bool IsActive() const override;
    void SetState(bool state) override;
    void SetLoadingState(bool state) override;

    // The canvas on the panel's object.
    Platform::Canvas* PanelCanvas() const;

protected:
    void Awake() override;

private:
    mutable Platform::WeakRef<Platform::Canvas> canvas;
};

} // namespace Orchardine
