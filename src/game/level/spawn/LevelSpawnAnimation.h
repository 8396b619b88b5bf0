#pragma once

#include "core/runtime/Callbacks.h"
#include "platform/core/Routine.h"
#include "platform/core/RoutineScheduler.h"

namespace Orchardine
{

class LevelRepresentation;

// Reveals a freshly built board: makes the tiles appear, sets every tile's final covered state and
// calls back once when done. An authored asset; one reveal runs at a time.
class LevelSpawnAnimation
{
public:
    // Stops a reveal still running.
    virtual ~LevelSpawnAnimation();

    // Stops a previous reveal of this asset and starts a new one as a timed routine.
    // `onAnimationCompleted` runs once when the reveal ends normally; a cleared reveal never calls it.
    void Play(LevelRepresentation& levelRepresentation, SimpleCallback onAnimationCompleted);
    // Stops the running reveal.
    virtual void Clear();

protected:
    virtual Platform::Routine SpawnLevelRoutine(LevelRepresentation& levelRepresentation,
                                                SimpleCallback onAnimationCompleted) = 0;

    Platform::RoutineHandle animationRoutine;
};

} // namespace Orchardine
