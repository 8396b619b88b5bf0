#pragma once

#include "game/level/spawn/LayerSpawnAnimation.h"
#include "game/level/spawn/LevelSpawnAnimation.h"
#include "game/level/spawn/ShuffleSpawnAnimation.h"
#include "game/level/spawn/SimpleSpawnAnimation.h"

#include <vector>

namespace Orchardine
{

// The game's reveal: a different one from level to level. Of the column-by-column growth, the
// sliding layers and the random growth, those that reveal this board within `maxRevealTime` take
// turns by the board's number of triples (so a level always opens the same way); the random growth,
// the quickest on a large board, is always among them.
class VariedSpawnAnimation : public LevelSpawnAnimation
{
public:
    float maxRevealTime = 2.5f; // seconds before the board opens to input

    SimpleSpawnAnimation simple;
    LayerSpawnAnimation layers;
    ShuffleSpawnAnimation shuffle;

    ~VariedSpawnAnimation() override { VariedSpawnAnimation::Clear(); }

    // Also stops the reveal that was chosen.
    void Clear() override;

    // The reveal this board gets.
    LevelSpawnAnimation& Choose(const LevelRepresentation& levelRepresentation);
    // How long each reveal takes on the board, in seconds, with its current settings.
    float SimpleRevealTime(const LevelRepresentation& levelRepresentation) const;
    float LayerRevealTime(const LevelRepresentation& levelRepresentation) const;
    float ShuffleRevealTime() const;

protected:
    Platform::Routine SpawnLevelRoutine(LevelRepresentation& levelRepresentation,
                                        SimpleCallback onAnimationCompleted) override;

private:
    std::vector<LevelSpawnAnimation*> candidates; // reused between levels
};

} // namespace Orchardine
