/*
 * Reads a fixed tile layout from an asset and, in a separate step, links its tiles to their kinds
 * in the database.
 */
#include "game/level/data/PreloadedLevelData.h"

#include "core/assets/AssetReader.h"
#include "game/level/data/LevelDatabase.h"

namespace Orchardine
{

void PreloadedLevelData::Init(const LevelDatabase& database)
{
    // Runs after reading, since tileID must be filled; the raw pointers are valid only while the
    // database's kinds stay where they are.
    for (Tile& tile : tiles)
        tile.tileData = database.GetTile(tile.tileID);
}

void ReadAsset(const AssetReader& in, PreloadedLevelData::Tile& out)
{
    in.Field("elementPosition", out.elementPosition);
    in.Field("tileID", out.tileID);
    in.Field("effectType", out.effectType, TileEffectType::None);
}

void ReadAsset(const AssetReader& in, PreloadedLevelData& out)
{
    in.Field("tiles", out.tiles);
}

} // namespace Orchardine
