#pragma once

#include "core/save/GeneratedSaveKeyRegistration.h"
#include "core/save/ISaveObject.h"
#include "core/save/SaveField.h"

#include <cstdint>

namespace Orchardine
{

// The player's level progress, kept by the save store under the key "level".
class LevelSave : public ISaveObject
{
public:
    static constexpr const char* SaveTypeName = "Orchardine.LevelSave";

    // Highest level number reached, 0-based: the level the main menu's play button starts.
    std::int32_t MaxReachedLevelIndex = 0;
    // Database index of the level played under DisplayLevelIndex.
    std::int32_t RealLevelIndex = 0;
    // Current level number, 0-based (shown as this + 1).
    std::int32_t DisplayLevelIndex = 0;
    // DisplayLevelIndex is being played with a randomly chosen authored level.
    bool IsPlayingRandomLevel = false;
    // Database index of the level most recently chosen for play; -1 before the first choice.
    std::int32_t LastPlayerLevelIndex = -1;

    // The largest level number kept, so that the number shown (one more) still fits.
    static constexpr std::int32_t MAX_LEVEL_INDEX = INT32_MAX - 1;

    void OnBeforeSave() override {}

    // Brings a record as read back into what the game writes, with a warning for each field
    // changed: level numbers into 0..MAX_LEVEL_INDEX, and database indices that are none of the
    // `amountOfLevels` levels to -1 (the next load then chooses the level afresh). Returns whether
    // anything changed.
    bool Validate(int amountOfLevels);

    // Progress on winning a (non-custom) level: leaves the random level, moves to the next number
    // (never past MAX_LEVEL_INDEX) and raises MaxReachedLevelIndex when it is passed. Returns whether the
    // level was completed for the first time. The caller marks the save as required.
    bool RecordWin();

    static constexpr auto Fields =
        SaveFieldList<LevelSave>(Field("MaxReachedLevelIndex", &LevelSave::MaxReachedLevelIndex),
                                 Field("RealLevelIndex", &LevelSave::RealLevelIndex),
                                 Field("DisplayLevelIndex", &LevelSave::DisplayLevelIndex),
                                 Field("IsPlayingRandomLevel", &LevelSave::IsPlayingRandomLevel),
                                 Field("LastPlayerLevelIndex", &LevelSave::LastPlayerLevelIndex));
};

ORCHARDINE_REGISTER_SAVE_TYPE(LevelSave)

} // namespace Orchardine
