/*
 * Scales many tiles from one tween by giving each a growth window of equal length within the
 * tween's progress from 0 to 1. The constructor draws the delays in seconds and turns them into
 * fractions, and Invoke() compares `state` with them. Tiles are held weakly, so one destroyed
 * midway is skipped.
 */
#include "game/level/spawn/OptimisedTilesScaleTweenCase.h"

#include "game/level/tile/TileBehavior.h"
#include "platform/core/Random.h"

#include <algorithm>

namespace Orchardine
{

OptimisedTilesScaleTweenCase::OptimisedTilesScaleTweenCase(const std::vector<TileBehavior*>& tileList,
                                                           float scaleDuration, float minDelay,
                                                           float maxDelay)
    : scaleDuration(scaleDuration)
{
    tiles.reserve(tileList.size());
    delays.reserve(tileList.size());
    float largest = 0.0f;
    for (TileBehavior* tile : tileList)
    {
        float delay = Platform::Random::Range(minDelay, maxDelay);
        largest = std::max(largest, delay);
        tiles.emplace_back(tile);
        delays.push_back(delay);
        // Runs during construction, so it uses the default 0.01; a `startScale` changed afterwards
        // takes effect from the next Invoke().
        tile->GetTransform().SetLocalScale(startScale);
    }
    // With a largest delay of 0.3 and a `scaleDuration` of 0.2 the total is 0.5: a delay of 0.1
    // becomes 0.2, and each window spans 0.4 of the tween.
    float total = largest + scaleDuration;
    if (total > 0.0f)
        for (float& delay : delays)
            delay /= total;
    duration = total;
}

void OptimisedTilesScaleTweenCase::Invoke(float /*deltaTime*/)
{
    float window = duration > 0.0f ? scaleDuration / duration : 0.0f;
    for (size_t i = 0; i < tiles.size(); ++i)
    {
        TileBehavior* tile = tiles[i].Get();
        if (!tile) continue;
        // The clamp holds a tile at `startScale` before its window and at its end value after it.
        // A delay of 0.2 with a window of 0.4 gives t = 0.5 at state 0.4.
        float t = window > 0.0f ? std::clamp((state - delays[i]) / window, 0.0f, 1.0f) : 0.0f;
        tile->GetTransform().SetLocalScale(startScale + (targetScale - startScale) * Interpolate(t));
    }
}

void OptimisedTilesScaleTweenCase::DefaultComplete()
{
    for (auto& tile : tiles)
        if (TileBehavior* alive = tile.Get()) alive->GetTransform().SetLocalScale(glm::vec3(1.0f));
}

} // namespace Orchardine
