#pragma once

#include "game/level/data/TileEffectType.h"

#include <string>
#include <vector>

namespace Orchardine
{

class AssetReader;

// The authored settings of one effect component: its kind, its pictures (the hidden tile's
// placeholder, the crate, the ice stages in order, the link) and the name of its particle.
struct TileEffectEntry
{
    TileEffectType effectType = TileEffectType::None;
    std::vector<std::string> pictures;
    std::string particle;
};

// {"effectType": "Ice", "pictures": ["...ice_0.png", ...], "particle": "ice_hit"}
void ReadAsset(const AssetReader& in, TileEffectEntry& out);

} // namespace Orchardine
