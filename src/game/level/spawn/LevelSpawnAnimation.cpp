/*
 * Keeps the handle of the running reveal, so that starting another, clearing or destroying the
 * object can stop it.
 */
#include "game/level/spawn/LevelSpawnAnimation.h"

#include "core/tween/Tween.h"

namespace Orchardine
{

LevelSpawnAnimation::~LevelSpawnAnimation()
{
    // No override is reached from a base destructor, so a derived class has to stop its own tweens
    // in its own destructor.
    LevelSpawnAnimation::Clear();
}

void LevelSpawnAnimation::Play(LevelRepresentation& levelRepresentation, SimpleCallback onAnimationCompleted)
{
    Clear();
    animationRoutine =
        Tween::InvokeRoutine(SpawnLevelRoutine(levelRepresentation, std::move(onAnimationCompleted)));
}

void LevelSpawnAnimation::Clear()
{
    if (animationRoutine.IsValid()) Tween::StopCustomRoutine(animationRoutine);
    animationRoutine = {};
}

} // namespace Orchardine
