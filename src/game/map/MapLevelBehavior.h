#pragma once

#include "game/map/MapData.h"
#include "game/map/MapLevelAbstractBehavior.h"

namespace Orchardine
{
namespace Platform
{
class GameObject;
class Image;
} // namespace Platform

// The level button the map's chunks carry: a tinted circle with the number over it. Completed
// and current levels show the tappable rim; the current one also its glow; a locked one shows
// neither and its padlock instead.
class MapLevelBehavior : public MapLevelAbstractBehavior
{
public:
    // Authored
    Platform::WeakRef<Platform::Image> innerCircle;
    MapLevelColors colors;
    Platform::WeakRef<Platform::GameObject> currentMarker; // shown on the current level only
    Platform::WeakRef<Platform::GameObject> lockMarker;    // shown on locked levels only

    void InitOpen() override;
    void InitClose() override;
    void InitCurrent() override;

private:
    void Apply(const Platform::Color& text, const Platform::Color& circle, bool tappable, bool current);
};

} // namespace Orchardine
