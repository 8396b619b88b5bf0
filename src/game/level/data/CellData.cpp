/*
 * Translates cells to and from their one-character authoring symbols; the two switches mirror each
 * other, so a new symbol needs a case in both.
 */
#include "game/level/data/CellData.h"

namespace Orchardine
{

char CellData::Symbol() const
{
    // Emptiness wins over the effect: an unfilled cell gives '.' even if an effect is set.
    if (!isFilled) return '.';
    switch (effect)
    {
    case TileEffectType::Unknown:
        return '?';
    case TileEffectType::Crate:
        return 'C';
    case TileEffectType::Ice:
        return 'I';
    case TileEffectType::Link:
        return 'L';
    default:
        return '#';
    }
}

bool CellData::FromSymbol(char symbol, CellData& out)
{
    switch (symbol)
    {
    case '.':
        out = {false, TileEffectType::None};
        return true;
    case '#':
        out = {true, TileEffectType::None};
        return true;
    case '?':
        out = {true, TileEffectType::Unknown};
        return true;
    case 'C':
        out = {true, TileEffectType::Crate};
        return true;
    case 'I':
        out = {true, TileEffectType::Ice};
        return true;
    case 'L':
        out = {true, TileEffectType::Link};
        return true;
    // An unknown symbol leaves out untouched.
    default:
        return false;
    }
}

} // namespace Orchardine
