/*
 * Answers questions about a whole level by walking its layers, rows and cells, derives its
 * difficulty from the number of sets, and reads it from an asset.
 */
#include "game/level/data/LevelData.h"

#include "core/assets/AssetReader.h"
#include "game/level/data/Rounding.h"

#include <algorithm>

namespace Orchardine
{

const Layer* LevelData::GetLayer(int i) const
{
    if (i < 0 || i >= AmountOfLayers()) return nullptr;
    return &layers[static_cast<std::size_t>(i)];
}

int LevelData::GetAmountOfFilledCells() const
{
    int count = 0;
    for (const Layer& layer : layers)
        count += layer.GetAmountOfFilledCells();
    return count;
}

// Stops at the first match; an effect on an unfilled cell does not count, since no tile stands
// there to receive it.
bool LevelData::HasEffect(TileEffectType effect) const
{
    for (const Layer& layer : layers)
        for (const LayerRow& row : layer.rows)
            for (const CellData& cell : row.cells)
                if (cell.IsFilled() && cell.Effect() == effect) return true;
    return false;
}

float LevelData::Difficulty() const
{
    // The divisor is kept at 1 or more to avoid dividing by zero. With 8 elements, 20 sets give
    // 2.5, while 4 sets give 0.5, which is raised to 1.
    const float ratio = static_cast<float>(SetsAmount()) / static_cast<float>(std::max(elementsPerLevel, 1));
    return RoundToTenths(std::max(ratio, 1.0f));
}

void ReadAsset(const AssetReader& in, LevelData& out)
{
    in.Field("layers", out.layers);
    in.Field("bottomLayerWidth", out.bottomLayerWidth, 10);
    in.Field("bottomLayerHeight", out.bottomLayerHeight, 10);
    in.Field("useInRandomizer", out.useInRandomizer, false);
    in.Field("elementsPerLevel", out.elementsPerLevel, 8);
    in.Field("coinsReward", out.coinsReward, 20);
    in.Field("editorNote", out.editorNote, std::string());
    in.Field("timer", out.timer, IntToggle{false, 60});
}

} // namespace Orchardine
