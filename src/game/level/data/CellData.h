#pragma once

#include "game/level/data/TileEffectType.h"

namespace Orchardine
{

// One authored cell: whether a tile stands in it and the effect that tile receives.
struct CellData
{
    bool isFilled = false;
    TileEffectType effect = TileEffectType::None;

    bool IsFilled() const { return isFilled; }
    TileEffectType Effect() const { return effect; }

    // The authoring symbol of a cell: '.' empty, '#' a plain tile, '?' hidden (Unknown),
    // 'C' crate, 'I' ice, 'L' linked.
    char Symbol() const;
    // The cell for a symbol; false when the symbol is not one of the above.
    static bool FromSymbol(char symbol, CellData& out);
};

} // namespace Orchardine
