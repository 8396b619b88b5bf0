#pragma once

#include "core/tween/Ease.h"
#include "game/level/spawn/LevelSpawnAnimation.h"

#include <glm/vec3.hpp>

#include <memory>
#include <vector>

namespace Orchardine
{

class TweenCase;

// Slides the layers in one after another, bottom layer first, each from its own side (the
// directions of OFFSET in turn); a layer's tiles take their final state as it starts moving.
class LayerSpawnAnimation : public LevelSpawnAnimation
{
public:
    std::vector<glm::vec3> OFFSET{{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, -1, 0}};
    float offsetMultiplier = 5.0f;
    float moveTime = 0.4f;
    Ease::Type moveEasing = Ease::Type::BackOut;
    float layerDelay = 0.4f;

    ~LayerSpawnAnimation() override { LayerSpawnAnimation::Clear(); }

    // Also stops the layers' moves.
    void Clear() override;

protected:
    Platform::Routine SpawnLevelRoutine(LevelRepresentation& levelRepresentation,
                                        SimpleCallback onAnimationCompleted) override;

private:
    std::vector<std::shared_ptr<TweenCase>> layerTweenCase;
};

} // namespace Orchardine
