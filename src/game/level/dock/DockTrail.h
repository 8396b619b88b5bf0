#pragma once

#include "platform/core/ObjectTemplate.h"

namespace Orchardine
{

// The dock's flight trail: a warm ribbon that narrows and fades behind a tile on its way into a
// slot, drawn under the flying tile. The dock pools it, hangs it under the tile's visuals and gives
// it its drawing order.
class DockTrail
{
public:
    static constexpr const char* NAME = "Trail";
    static constexpr float TIME = 0.16f;       // seconds a point stays on the ribbon
    static constexpr float START_WIDTH = 0.5f; // world units at the tile
    static constexpr float END_WIDTH = 0.04f;

    static Platform::ObjectTemplate Template();
};

} // namespace Orchardine
