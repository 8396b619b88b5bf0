/*
 * Starts one grouped tween that scales the board in and hands it the completion callback, so the
 * routine ends a frame later while the growth runs on until it finishes or Clear stops it.
 */
#include "game/level/spawn/SimpleSpawnAnimation.h"

#include "game/level/spawn/OptimisedTilesSimpleScaleTweenCase.h"

namespace Orchardine
{

void SimpleSpawnAnimation::Clear()
{
    LevelSpawnAnimation::Clear();
    // A tween that has already finished is just released.
    if (optimisedScaleTweenCase && optimisedScaleTweenCase->IsActive()) optimisedScaleTweenCase->Kill();
    optimisedScaleTweenCase.reset();
}

Platform::Routine SimpleSpawnAnimation::SpawnLevelRoutine(LevelRepresentation& levelRepresentation,
                                                          SimpleCallback onAnimationCompleted)
{
    optimisedScaleTweenCase = TweenCase::Make<OptimisedTilesSimpleScaleTweenCase>(
        levelRepresentation, scaleTime, elementDelay, layerDelay);
    optimisedScaleTweenCase->SetEasing(scaleEasing);
    optimisedScaleTweenCase->OnComplete(std::move(onAnimationCompleted));
    optimisedScaleTweenCase->StartTween();
    co_await Platform::NextFrame();
}

} // namespace Orchardine
