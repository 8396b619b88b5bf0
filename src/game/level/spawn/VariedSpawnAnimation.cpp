/*
 * Estimates how long each of three reveals would take on the board, keeps those within the time
 * limit and lets the triple count pick the one that plays. The estimates read the reveals' current
 * settings, so tuning a delay can change which reveal a level gets.
 */
#include "game/level/spawn/VariedSpawnAnimation.h"

#include "game/level/board/LevelRepresentation.h"

#include <algorithm>

namespace Orchardine
{

void VariedSpawnAnimation::Clear()
{
    LevelSpawnAnimation::Clear();
    simple.Clear();
    layers.Clear();
    shuffle.Clear();
}

float VariedSpawnAnimation::SimpleRevealTime(const LevelRepresentation& levelRepresentation) const
{
    // The same walk as the grouped tween's windows: bottom layer first, column by column.
    const LayersMatrix& grids = levelRepresentation.Layers();
    float t = 0.0f;
    float end = 0.0f;
    for (int layer = grids.Count() - 1; layer >= 0; --layer)
    {
        const LayerGrid& grid = grids[layer];
        for (int x = 0; x < grid.Width(); ++x)
        {
            bool any = false;
            for (int y = 0; y < grid.Height() && !any; ++y)
                any = grid(x, y).Tile() != nullptr;
            if (!any) continue;
            // With the default settings, two filled columns in one layer start at 0 and 0.07 s, so
            // the end is 0.07 + 0.4 = 0.47 s. A column without tiles adds no delay, but an empty
            // layer still adds its layerDelay.
            end = std::max(end, t + simple.scaleTime);
            t += simple.elementDelay;
        }
        t += simple.layerDelay;
    }
    return end;
}

float VariedSpawnAnimation::LayerRevealTime(const LevelRepresentation& levelRepresentation) const
{
    return float(levelRepresentation.Layers().Count()) * layers.layerDelay;
}

float VariedSpawnAnimation::ShuffleRevealTime() const
{
    return shuffle.maxDelay + shuffle.scaleTime;
}

LevelSpawnAnimation& VariedSpawnAnimation::Choose(const LevelRepresentation& levelRepresentation)
{
    candidates.clear();
    if (SimpleRevealTime(levelRepresentation) <= maxRevealTime) candidates.push_back(&simple);
    if (LayerRevealTime(levelRepresentation) <= maxRevealTime) candidates.push_back(&layers);
    candidates.push_back(&shuffle);
    // 30 tiles make 10 triples: three candidates give index 1, two give index 0. The shuffle is
    // pushed without a test, so the divisor is at least 1.
    size_t triples = levelRepresentation.Tiles().size() / 3;
    return *candidates[triples % candidates.size()];
}

Platform::Routine VariedSpawnAnimation::SpawnLevelRoutine(LevelRepresentation& levelRepresentation,
                                                          SimpleCallback onAnimationCompleted)
{
    Choose(levelRepresentation).Play(levelRepresentation, std::move(onAnimationCompleted));
    co_return;
}

} // namespace Orchardine
