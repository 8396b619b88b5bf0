/*
 * Owns the overlay from PreInit until the component is destroyed.
 */
#include "core/ui/OverlayPreInitializer.h"

#include "core/ui/Overlay.h"

namespace Orchardine
{

OverlayPreInitializer::OverlayPreInitializer() = default;
OverlayPreInitializer::~OverlayPreInitializer() = default;

void OverlayPreInitializer::PreInit()
{
    // The old overlay goes first; otherwise its destructor would clear a panel the new one had
    // just initialised.
    overlay.reset();
    overlay = std::make_unique<Overlay>(GetGameObject());
}

void OverlayPreInitializer::OnDestroy()
{
    overlay.reset();
}

} // namespace Orchardine
