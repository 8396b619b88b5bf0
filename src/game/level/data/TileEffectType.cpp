/*
 * Converts tile effects to and from their names, with the same spelling in both directions so that
 * a printed name can be read back.
 */
#include "game/level/data/TileEffectType.h"

#include "core/assets/AssetReader.h"

namespace Orchardine
{

const char* ToString(TileEffectType type)
{
    switch (type)
    {
    case TileEffectType::None:
        return "None";
    case TileEffectType::Unknown:
        return "Unknown";
    case TileEffectType::Crate:
        return "Crate";
    case TileEffectType::Ice:
        return "Ice";
    case TileEffectType::Link:
        return "Link";
    }
    // Reached for a number that matches no enumerator; without a default label, compilers can
    // still warn when a new enumerator lacks a case.
    return "Invalid";
}

void ReadAsset(const AssetReader& in, TileEffectType& out)
{
    in.ReadEnum(out, {{"None", TileEffectType::None},
                      {"Unknown", TileEffectType::Unknown},
                      {"Crate", TileEffectType::Crate},
                      {"Ice", TileEffectType::Ice},
                      {"Link", TileEffectType::Link}});
}

} // namespace Orchardine
