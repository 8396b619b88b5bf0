/*
 * Reveals the board with two things running side by side: one tween that scales all tiles after
 * random delays, and a routine that sets one tile's covered state per frame. They share
 * `pendingStates` and `nextState`, so each can tell how far the states have come. The tween
 * decides when the reveal is complete.
 */
#include "game/level/spawn/ShuffleSpawnAnimation.h"

#include "game/level/board/LevelRepresentation.h"
#include "game/level/spawn/OptimisedTilesScaleTweenCase.h"
#include "game/level/tile/TileBehavior.h"

namespace Orchardine
{

void ShuffleSpawnAnimation::Clear()
{
    LevelSpawnAnimation::Clear();
    if (optimisedShuffleTweenCase && optimisedShuffleTweenCase->IsActive()) optimisedShuffleTweenCase->Kill();
    optimisedShuffleTweenCase.reset();
    pendingStates.clear();
    nextState = 0;
    board = nullptr;
}

Platform::Routine ShuffleSpawnAnimation::SpawnLevelRoutine(LevelRepresentation& levelRepresentation,
                                                           SimpleCallback onAnimationCompleted)
{
    board = &levelRepresentation;
    std::vector<TileBehavior*> tiles = levelRepresentation.GetSortedTiles();
    // Stored as weak references, because a tile may be destroyed in the frames before its turn.
    pendingStates.assign(tiles.begin(), tiles.end());
    nextState = 0;

    optimisedShuffleTweenCase =
        TweenCase::Make<OptimisedTilesScaleTweenCase>(tiles, scaleTime, minDelay, maxDelay);
    optimisedShuffleTweenCase->SetEasing(scaleEasing);
    optimisedShuffleTweenCase->OnComplete(
        [this, onAnimationCompleted = std::move(onAnimationCompleted)]
        {
            // The tween may end first: 200 tiles take 200 frames, over 3 seconds at 60 frames per
            // second. Settling before the callback means its receiver finds the states final.
            SettleRemainingStates();
            if (onAnimationCompleted) onAnimationCompleted();
        });
    optimisedShuffleTweenCase->StartTween();

    while (nextState < pendingStates.size())
    {
        if (TileBehavior* tile = pendingStates[nextState].Get())
            tile->SetState(levelRepresentation.IsTileUnconcealed(tile->GetElementPosition()), true);
        // Advanced before the wait, so a tween that completes in between resumes at the first
        // unset tile, and this loop then finds nothing left.
        ++nextState;
        co_await Platform::NextFrame();
    }
}

void ShuffleSpawnAnimation::SettleRemainingStates()
{
    // Clear() leaves `board` null, and then there is nothing to settle.
    if (!board) return;
    for (; nextState < pendingStates.size(); ++nextState)
        if (TileBehavior* tile = pendingStates[nextState].Get())
            tile->SetState(board->IsTileUnconcealed(tile->GetElementPosition()), true);
}

} // namespace Orchardine
