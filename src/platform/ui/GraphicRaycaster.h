#pragma once

#include "platform/core/Component.h"

namespace Orchardine::Platform
{

// Lets the pointer reach the graphics of the canvas on its object (not those of nested canvases,
// which need their own). Disabling it makes the canvas ignore the pointer while it still draws.
class GraphicRaycaster : public Component
{
};

} // namespace Orchardine::Platform
