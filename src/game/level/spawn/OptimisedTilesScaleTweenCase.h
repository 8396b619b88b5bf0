#pragma once

#include "core/tween/TweenCase.h"
#include "platform/core/WeakRef.h"

#include <glm/vec3.hpp>

#include <vector>

namespace Orchardine
{

class TileBehavior;

// One tween that grows many tiles: every tile waits its own random delay, then grows from
// `startScale` to `targetScale` for exactly `scaleDuration` seconds; the tween lasts until the last
// tile is done. Create with std::make_shared, then start it.
class OptimisedTilesScaleTweenCase : public TweenCase
{
public:
    // Draws a delay in [minDelay, maxDelay] for every tile and puts every tile at `startScale`.
    OptimisedTilesScaleTweenCase(const std::vector<TileBehavior*>& tiles, float scaleDuration, float minDelay,
                                 float maxDelay);

    glm::vec3 startScale{0.01f};
    glm::vec3 targetScale{1.0f};

    bool Validate() override { return true; }
    void Invoke(float deltaTime) override;
    // Every tile at full size.
    void DefaultComplete() override;

    // Each tile's delay as a fraction of the tween's duration.
    const std::vector<float>& Delays() const { return delays; }
    float ScaleDuration() const { return scaleDuration; }

private:
    std::vector<Platform::WeakRef<TileBehavior>> tiles;
    std::vector<float> delays;
    float scaleDuration;
};

} // namespace Orchardine
