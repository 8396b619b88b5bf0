/*
 * Repairs a progress record after it is read back and advances it when a level is won. Validate
 * passes its fields through two range checks that share Replace, so a bad value is logged and
 * overwritten rather than the record being rejected. RecordWin moves the current number on and
 * pulls the highest number along when it is passed.
 */
#include "game/level/data/LevelSave.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <string>

namespace Orchardine
{
namespace
{
// The warning is built before the assignment because it quotes the old value; the constant true
// lets a check return the call directly as "changed".
bool Replace(const char* field, std::int32_t& value, std::int32_t valid, const char* why)
{
    Platform::Log::Warning(std::string("[Level]: The saved ") + field + " " + std::to_string(value) + " " +
                           why + "; " + std::to_string(valid) + " is used instead.");
    value = valid;
    return true;
}

bool ClampLevelNumber(const char* field, std::int32_t& value)
{
    if (value >= 0 && value <= LevelSave::MAX_LEVEL_INDEX) return false;
    return Replace(field, value, std::clamp(value, 0, LevelSave::MAX_LEVEL_INDEX), "is no level number");
}

// -1 passes as "no level"; with no levels at all it is the one value accepted.
bool CheckDatabaseIndex(const char* field, std::int32_t& value, int amountOfLevels)
{
    if (value == -1 || (value >= 0 && value < amountOfLevels)) return false;
    return Replace(field, value, -1, "is none of the game's levels");
}
} // namespace

bool LevelSave::Validate(int amountOfLevels)
{
    // Each is checked, whatever the others gave.
    const bool changed[] = {ClampLevelNumber("MaxReachedLevelIndex", MaxReachedLevelIndex),
                            ClampLevelNumber("DisplayLevelIndex", DisplayLevelIndex),
                            CheckDatabaseIndex("RealLevelIndex", RealLevelIndex, amountOfLevels),
                            CheckDatabaseIndex("LastPlayerLevelIndex", LastPlayerLevelIndex, amountOfLevels)};
    return std::find(std::begin(changed), std::end(changed), true) != std::end(changed);
}

bool LevelSave::RecordWin()
{
    IsPlayingRandomLevel = false;
    // With both numbers at 4 a win gives 5 and 5 and returns true; replaying number 2 with 5
    // reached gives 3 and returns false.
    if (DisplayLevelIndex < MAX_LEVEL_INDEX) ++DisplayLevelIndex;
    if (DisplayLevelIndex <= MaxReachedLevelIndex) return false;
    MaxReachedLevelIndex = DisplayLevelIndex;
    return true;
}

} // namespace Orchardine
