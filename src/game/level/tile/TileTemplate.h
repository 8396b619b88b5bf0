#pragma once

#include "platform/core/ObjectTemplate.h"

#include <string>

namespace Orchardine
{

class TileData;

// The object tree of one tile of a kind: a root with the tile component and its click box, and a
// "Visuals" node holding the plate ("Background") and the kind's picture ("Icon").
class TileTemplate
{
public:
    // The plate picture shared by every kind, by sprite name.
    static constexpr const char* PLATE_SPRITE = "board/tile_plate";

    static Platform::ObjectTemplate Make(const TileData& tileData);
    // The same for a picture given by sprite name (tests, tools).
    static Platform::ObjectTemplate Make(const std::string& name, const std::string& picture);
};

} // namespace Orchardine
