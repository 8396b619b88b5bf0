#pragma once

#include <glm/vec2.hpp>

namespace Orchardine
{

class AssetReader;

// The game's tuning asset (assets/game/GameData.json).
struct GameData
{
    bool showTutorial = true;
    float maxTileSize = 1.5f;
    glm::vec2 tileSize{1.0f, 1.0f};
    bool infiniteLevels = false;

    bool ShowTutorial() const { return showTutorial; }
    float MaxTileSize() const { return maxTileSize; }
    bool InfiniteLevels() const { return infiniteLevels; }
    // The tile aspect with its smaller component scaled to 1.
    glm::vec2 TileSize() const;

    static constexpr const char* ASSET_PATH = "game/GameData.json";
};

void ReadAsset(const AssetReader& in, GameData& out);

} // namespace Orchardine
