#pragma once

#include "core/runtime/IntToggle.h"
#include "game/level/data/Layer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Orchardine
{

class AssetReader;

// One authored level. Layer 0 is the top layer, the last one the bottom layer.
//
// Layout invariants of an authored level (checked when the database loads, see LevelLayoutRules):
// every row of a layer has the same length; layers at an even distance from the bottom have the
// bottom layer's size, the others the size of the layer just above the bottom; the two sizes
// differ by one cell in width and height; at least two layers; filled cells a multiple of 3.
struct LevelData
{
    std::vector<Layer> layers;
    std::int32_t bottomLayerWidth = 10;
    std::int32_t bottomLayerHeight = 10;
    bool useInRandomizer = false;
    std::int32_t elementsPerLevel = 8;
    std::int32_t coinsReward = 20;
    std::string editorNote;
    IntToggle timer{false, 60};

    int AmountOfLayers() const { return static_cast<int>(layers.size()); }
    // Layer i, or nullptr outside the level.
    const Layer* GetLayer(int i) const;
    int GetAmountOfFilledCells() const;
    int SetsAmount() const { return GetAmountOfFilledCells() / 3; }
    // Some filled cell carries the effect.
    bool HasEffect(TileEffectType effect) const;
    // SetsAmount / elementsPerLevel, at least 1, to one decimal (halves to even). A level with
    // elementsPerLevel below 1 plays one kind and is rated as such.
    float Difficulty() const;
};

void ReadAsset(const AssetReader& in, LevelData& out);

} // namespace Orchardine
