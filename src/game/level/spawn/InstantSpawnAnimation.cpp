/*
 * Settles each tile at full scale with the covered state that the finished board gives it, in a
 * single pass.
 */
#include "game/level/spawn/InstantSpawnAnimation.h"

#include "game/level/board/LevelRepresentation.h"
#include "game/level/tile/TileBehavior.h"

namespace Orchardine
{

Platform::Routine InstantSpawnAnimation::SpawnLevelRoutine(LevelRepresentation& levelRepresentation,
                                                           SimpleCallback onAnimationCompleted)
{
    for (TileBehavior* tile : levelRepresentation.Tiles())
    {
        tile->GetTransform().SetLocalScale(glm::vec3(1.0f));
        tile->SetState(levelRepresentation.IsTileUnconcealed(tile->GetElementPosition()), true);
    }
    // The wait keeps the callback out of the Play() call that started the reveal, and a Clear()
    // before the next frame still cancels it.
    co_await Platform::NextFrame();
    if (onAnimationCompleted) onAnimationCompleted();
}

} // namespace Orchardine
