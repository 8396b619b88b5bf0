#pragma once

#include "core/tween/Ease.h"
#include "game/level/spawn/LevelSpawnAnimation.h"

#include <memory>

namespace Orchardine
{

class OptimisedTilesSimpleScaleTweenCase;

// Grows the board in column by column, bottom layer first, from one grouped tween.
class SimpleSpawnAnimation : public LevelSpawnAnimation
{
public:
    float scaleTime = 0.4f;
    Ease::Type scaleEasing = Ease::Type::BackOut;
    float elementDelay = 0.07f;
    float layerDelay = 0.2f;

    ~SimpleSpawnAnimation() override { SimpleSpawnAnimation::Clear(); }

    // Also stops the growth.
    void Clear() override;

protected:
    Platform::Routine SpawnLevelRoutine(LevelRepresentation& levelRepresentation,
                                        SimpleCallback onAnimationCompleted) override;

private:
    std::shared_ptr<OptimisedTilesSimpleScaleTweenCase> optimisedScaleTweenCase;
};

} // namespace Orchardine
