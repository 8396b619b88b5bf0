#pragma once

#include "core/tween/Ease.h"
#include "game/level/spawn/LevelSpawnAnimation.h"
#include "platform/core/WeakRef.h"

#include <memory>
#include <vector>

namespace Orchardine
{

class OptimisedTilesScaleTweenCase;
class TileBehavior;

// Grows the tiles in at random moments (one grouped tween) while their final states are set one
// tile per frame. Tiles whose state has not been set when the growth ends get it then, before the
// board opens to input.
class ShuffleSpawnAnimation : public LevelSpawnAnimation
{
public:
    float scaleTime = 0.5f;
    Ease::Type scaleEasing = Ease::Type::BackOut;
    float minDelay = 0.05f;
    float maxDelay = 0.4f;

    ~ShuffleSpawnAnimation() override { ShuffleSpawnAnimation::Clear(); }

    // Also stops the growth.
    void Clear() override;

protected:
    Platform::Routine SpawnLevelRoutine(LevelRepresentation& levelRepresentation,
                                        SimpleCallback onAnimationCompleted) override;

private:
    // Sets the state of every tile the per-frame walk has not reached yet.
    void SettleRemainingStates();

    std::shared_ptr<OptimisedTilesScaleTweenCase> optimisedShuffleTweenCase;
    LevelRepresentation* board = nullptr;
    std::vector<Platform::WeakRef<TileBehavior>> pendingStates;
    size_t nextState = 0;
};

} // namespace Orchardine
