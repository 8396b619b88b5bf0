#pragma once

#include "platform/core/Component.h"
#include "platform/core/WeakRef.h"

#include <vector>

namespace Orchardine
{
namespace Platform
{
class GameObject;
class Image;
class RectTransform;
} // namespace Platform

class MapBehavior;
class MapLevelBehavior;

// One piece of the level map: a picture with a fixed number of level buttons on it. Map positions
// are fractions of the map's visible height H, 0 its bottom edge and 1 its top edge.
class MapChunkBehavior : public Platform::Component
{
public:
    // Authored
    Platform::WeakRef<Platform::Image> background;           // its size gives the chunk's size
    Platform::WeakRef<Platform::GameObject> bottom;          // shown only on the chunk of level 1
    std::vector<Platform::WeakRef<MapLevelBehavior>> levels; // button i shows StartLevelCount + i

    // Numbers the chunk and its buttons, scales it to the map's width and finds where the current
    // level and the first level beyond the last one (hidden) stand. Call right after the chunk is
    // made and `Map` set, before it is placed.
    void Init(int chunkId, int startLevelCount);
    // Puts the chunk's bottom edge at map position `position`.
    void SetPosition(float position);

    int ChunkId() const { return chunkId; }
    MapBehavior* Map() const { return map; }
    void SetMap(MapBehavior* value) { map = value; }
    MapLevelBehavior* FirstDisabledLevel() const { return firstDisabledLevel.Get(); }
    // The current level's height above the chunk's bottom edge (a fraction of H), or -1 when this
    // chunk does not show it.
    float CurrentLevelPosition() const { return currentLevelPosition; }
    float Position() const { return position; }
    int StartLevelCount() const { return startLevelCount; }
    int LevelsCount() const { return static_cast<int>(levels.size()); }
    // Height in the map's units (the picture's height times the chunk's scale), and as a fraction of H.
    float Height() const;
    float AdjustedHeight() const;
    bool HasDisabledLevels() const { return firstDisabledLevel.Get() != nullptr; }
    // Map position of the first hidden button.
    float FirstDisabledLevelPostion() const;
    // The button's height above the chunk's centre, in the map's (scaled) units.
    float LevelHeight(const MapLevelBehavior& level) const;

private:
    Platform::RectTransform& Rect() const;

    int chunkId = 0;
    MapBehavior* map = nullptr; // the map owns the chunk
    Platform::WeakRef<MapLevelBehavior> firstDisabledLevel;
    float currentLevelPosition = -1.0f;
    float position = 0.0f;
    int startLevelCount = 0;
};

} // namespace Orchardine
