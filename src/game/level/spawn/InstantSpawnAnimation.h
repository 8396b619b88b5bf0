#pragma once

#include "game/level/spawn/LevelSpawnAnimation.h"

namespace Orchardine
{

// Shows the whole board at once: every tile at full size with its final state, then calls back on
// the next frame.
class InstantSpawnAnimation : public LevelSpawnAnimation
{
protected:
    Platform::Routine SpawnLevelRoutine(LevelRepresentation& levelRepresentation,
                                        SimpleCallback onAnimationCompleted) override;
};

} // namespace Orchardine
