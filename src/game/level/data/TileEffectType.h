#pragma once

#include <cstdint>

namespace Orchardine
{

class AssetReader;

// The effect a tile receives from its cell (behaviour in the effects module).
enum class TileEffectType : std::int32_t
{
    None = 0,
    Unknown = 1,
    Crate = 2,
    Ice = 3,
    Link = 4
};

// The enumerator's name ("None", "Unknown", "Crate", "Ice", "Link").
const char* ToString(TileEffectType type);

// Read by name: "None", "Unknown", "Crate", "Ice" or "Link".
void ReadAsset(const AssetReader& in, TileEffectType& out);

} // namespace Orchardine
