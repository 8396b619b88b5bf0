/*
 * Derives a level's two alternating layer sizes from its bottom two layers.
 */
#include "game/level/board/LayerSizes.h"

#include "game/level/data/LevelData.h"

namespace Orchardine
{

namespace
{
// The width comes from row 0 alone, so it stands for every row of the layer.
glm::ivec2 MeasureLayer(const LevelData& level, int index)
{
    const Layer* layer = level.GetLayer(index);
    if (!layer) return {0, 0};
    const LayerRow* row = layer->GetRow(0);
    return {row ? row->AmountOfCells() : 0, layer->AmountOfRows()};
}
} // namespace

LayerSizes LayerSizes::Of(const LevelData& level)
{
    LayerSizes sizes;
    int count = level.AmountOfLayers();
    sizes.even = MeasureLayer(level, count - 1);
    // A single-layer level uses one size for both parities, which leaves isEvenLayerBigger false.
    sizes.odd = count >= 2 ? MeasureLayer(level, count - 2) : sizes.even;
    sizes.isEvenLayerBigger = sizes.even.x > sizes.odd.x;
    return sizes;
}

} // namespace Orchardine
