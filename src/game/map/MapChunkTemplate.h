#pragma once

#include "platform/core/ObjectTemplate.h"

namespace Orchardine
{

struct MapChunkData;
struct MapData;

// An authored chunk of the level map, ready to be made any number of times: its picture, its
// bottom decoration and its level buttons (a MapChunkBehavior on the root).
class MapChunkTemplate
{
public:
    static MapChunkTemplate Make(const MapChunkData& chunk, const MapData& map);

    const Platform::ObjectTemplate& Object() const { return object; }
    // The number of level buttons each chunk made from it carries.
    int LevelsCount() const { return levelsCount; }

private:
    Platform::ObjectTemplate object;
    int levelsCount = 0;
};

} // namespace Orchardine
