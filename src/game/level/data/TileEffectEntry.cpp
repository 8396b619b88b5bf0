/*
 * Reads one effect component's settings and reports a kind of None or an empty picture list, while
 * the particle name falls back to an empty string.
 */
#include "game/level/data/TileEffectEntry.h"

#include "core/assets/AssetReader.h"

namespace Orchardine
{

void ReadAsset(const AssetReader& in, TileEffectEntry& out)
{
    in.Field("effectType", out.effectType);
    in.Field("pictures", out.pictures);
    in.Field("particle", out.particle, std::string());
    if (out.effectType == TileEffectType::None)
        in.Member("effectType").Fail("an effect component needs a kind other than None");
    if (out.pictures.empty()) in.Member("pictures").Fail("an effect component needs at least one picture");
}

} // namespace Orchardine
