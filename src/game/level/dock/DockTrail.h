#pragma once

#include "platform/core/ObjectTemplate.h"

namespace Orchardine
{

// The dock's flight trail: a soft, warm ribbon that a tile draws behind it on its way into a slot.
// The dock pools it, hangs it under the flying tile's visuals and gives it its drawing order.
class DockTrail
{
public:
    static constexpr const char* NAME = "Trail";
    // The picture stretched along the ribbon, by sprite name; the ribbon is drawn plain without it.
    static constexpr const char* SPRITE = "effects/particle_glow";
    static constexpr float TIME = 0.16f;       // seconds a point stays on the ribbon
    static constexpr float START_WIDTH = 0.5f; // world units at the tile
    static constexpr float END_WIDTH = 0.08f;

    static Platform::ObjectTemplate Template();
};

} // namespace Orchardine
