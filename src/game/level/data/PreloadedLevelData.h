#pragma once

#include "game/level/data/ElementPosition.h"
#include "game/level/data/TileEffectType.h"

#include <cstdint>
#include <vector>

namespace Orchardine
{

class AssetReader;
class LevelDatabase;
class TileData;

// A fixed tile layout for a scripted level: which kind stands where, with which effect.
class PreloadedLevelData
{
public:
    struct Tile
    {
        Orchardine::ElementPosition elementPosition;
        std::int32_t tileID = 0;
        TileEffectType effectType = TileEffectType::None;
        Orchardine::TileData* tileData = nullptr; // filled by Init

        const Orchardine::ElementPosition& ElementPosition() const { return elementPosition; }
        std::int32_t TileID() const { return tileID; }
        TileEffectType EffectType() const { return effectType; }
        Orchardine::TileData* TileData() const { return tileData; }
    };

    std::vector<Tile> tiles;

    const std::vector<Tile>& Tiles() const { return tiles; }
    // Looks every tile's kind up in the database (nullptr when its id is out of range).
    void Init(const LevelDatabase& database);
};

// {"elementPosition": {"x": 0, "y": 0, "layerId": 1}, "tileID": 1, "effectType": "None"}
void ReadAsset(const AssetReader& in, PreloadedLevelData::Tile& out);
// {"tiles": [...]}
void ReadAsset(const AssetReader& in, PreloadedLevelData& out);

} // namespace Orchardine
