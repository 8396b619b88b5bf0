/*
 * Grows a board's tiles from a single tween, following a timetable worked out once in the
 * constructor. That walk goes from the highest layer index to 0 and through each layer by column,
 * recording a window per tile and a switch time per layer, then turns them into fractions of the
 * whole. Invoke() compares `state` with those fractions, and `currentLayer` counts down as layers
 * are switched, which tells DefaultComplete() what is left to do.
 */
#include "game/level/spawn/OptimisedTilesSimpleScaleTweenCase.h"

#include "game/level/board/LevelRepresentation.h"
#include "game/level/tile/TileBehavior.h"

#include <algorithm>

namespace Orchardine
{

OptimisedTilesSimpleScaleTweenCase::OptimisedTilesSimpleScaleTweenCase(LevelRepresentation& board,
                                                                       float scaleDuration,
                                                                       float elementDelay, float layerDelay)
    : levelRepresentation(&board)
{
    LayersMatrix& layers = board.Layers();
    int layerCount = layers.Count();
    currentLayer = layerCount - 1;
    // Windows are matched to tiles by position in this list, so it has to follow the order of the
    // loops below: layers from the highest index down, then x, then y.
    for (TileBehavior* tile : board.GetSortedTiles())
        tiles.emplace_back(tile);
    startTime.assign(tiles.size(), 0.0f);
    endTime.assign(tiles.size(), 0.0f);
    layerTime.assign(size_t(std::max(layerCount, 0)), 0.0f);

    float t = 0.0f;
    float end = 0.0f;
    size_t k = 0;
    for (int layer = layerCount - 1; layer >= 0; --layer)
    {
        const LayerGrid& grid = layers[layer];
        for (int x = 0; x < grid.Width(); ++x)
        {
            bool columnHeldTile = false;
            for (int y = 0; y < grid.Height(); ++y)
            {
                TileBehavior* tile = grid(x, y).Tile();
                if (!tile) continue;
                tile->GetTransform().SetLocalScale(glm::vec3(0.0f));
                tile->SetState(false, false);
                if (k < startTime.size())
                {
                    startTime[k] = t;
                    endTime[k] = t + scaleDuration;
                }
                end = std::max(end, t + scaleDuration);
                ++k;
                columnHeldTile = true;
            }
            // Tiles of one column share a start, and an empty column adds no wait. With an
            // `elementDelay` of 0.1, three filled columns start at 0, 0.1 and 0.2.
            if (columnHeldTile) t += elementDelay;
        }
        // `t` is already one `elementDelay` past the last filled column, so in that example the
        // layer switches at 0.3.
        layerTime[size_t(layer)] = t;
        t += layerDelay;
    }

    // With an end of 2 seconds, a window from 0.5 to 1 becomes 0.25 to 0.5. A board without tiles
    // has an end of 0, so nothing is divided and the duration is 0.
    if (end > 0.0f)
    {
        for (float& value : startTime)
            value /= end;
        for (float& value : endTime)
            value /= end;
        for (float& value : layerTime)
            value /= end;
    }
    duration = end;
}

void OptimisedTilesSimpleScaleTweenCase::Invoke(float /*deltaTime*/)
{
    for (size_t k = 0; k < tiles.size(); ++k)
    {
        TileBehavior* tile = tiles[k].Get();
        if (!tile) continue;
        float window = endTime[k] - startTime[k];
        float t = window > 0.0f ? std::clamp((state - startTime[k]) / window, 0.0f, 1.0f) : 0.0f;
        tile->GetTransform().SetLocalScale(startScale + (targetScale - startScale) * Interpolate(t));
    }
    // At most one layer switches per call. If a long frame passes several switch times, the others
    // follow in later calls or in DefaultComplete(), which also covers a switch time above 1.
    if (currentLayer >= 0 && currentLayer < int(layerTime.size()) && state >= layerTime[size_t(currentLayer)])
    {
        SwitchLayer(currentLayer);
        --currentLayer;
    }
}

void OptimisedTilesSimpleScaleTweenCase::DefaultComplete()
{
    for (auto& tile : tiles)
        if (TileBehavior* alive = tile.Get()) alive->GetTransform().SetLocalScale(glm::vec3(1.0f));
    // Continues from `currentLayer`, so layers already switched are not set again.
    for (; currentLayer >= 0; --currentLayer)
        SwitchLayer(currentLayer);
}

void OptimisedTilesSimpleScaleTweenCase::SwitchLayer(int layer)
{
    // Looks the tiles up in the grid at the moment of the switch instead of using the stored list.
    const LayerGrid& grid = levelRepresentation->Layers()[layer];
    for (int x = 0; x < grid.Width(); ++x)
        for (int y = 0; y < grid.Height(); ++y)
            if (TileBehavior* tile = grid(x, y).Tile())
                tile->SetState(levelRepresentation->IsTileUnconcealed(tile->GetElementPosition()), true);
}

} // namespace Orchardine
