#pragma once

#include "core/tween/TweenCase.h"
#include "platform/core/WeakRef.h"

#include <glm/vec3.hpp>

#include <vector>

namespace Orchardine
{

class LevelRepresentation;
class TileBehavior;

// One tween that grows a whole board column by column, bottom layer first, and switches each layer
// to its final covered states once its growth is under way. Create with std::make_shared (the board
// must outlive the tween), then start it.
class OptimisedTilesSimpleScaleTweenCase : public TweenCase
{
public:
    // Hides every tile (scale 0, covered) and lays out the growth windows: a column `elementDelay`
    // after the previous one that held a tile, a layer `layerDelay` after the previous layer.
    OptimisedTilesSimpleScaleTweenCase(LevelRepresentation& levelRepresentation, float scaleDuration,
                                       float elementDelay, float layerDelay);

    glm::vec3 startScale{0.01f};
    glm::vec3 targetScale{1.0f};

    bool Validate() override { return true; }
    void Invoke(float deltaTime) override;
    // Every tile at full size, and every layer whose switch had not come yet gets its states, so
    // that no tile stays covered by mistake.
    void DefaultComplete() override;

    // Start and end of each tile's window and each layer's switch, as fractions of the duration.
    const std::vector<float>& StartTimes() const { return startTime; }
    const std::vector<float>& EndTimes() const { return endTime; }
    const std::vector<float>& LayerTimes() const { return layerTime; }
    int CurrentLayer() const { return currentLayer; }

private:
    void SwitchLayer(int layer);

    LevelRepresentation* levelRepresentation;
    std::vector<Platform::WeakRef<TileBehavior>> tiles;
    std::vector<float> startTime;
    std::vector<float> endTime;
    std::vector<float> layerTime;
    int currentLayer;
};

} // namespace Orchardine
