#include "game/level/data/LevelSave.h"

namespace Orchardine
{

bool LevelSave::RecordWin()
{
    IsPlayingRandomLevel = false;
    ++DisplayLevelIndex;
    if (DisplayLevelIndex <= MaxReachedLevelIndex) return false;
    MaxReachedLevelIndex = DisplayLevelIndex;
    return true;
}

} // namespace Orchardine
