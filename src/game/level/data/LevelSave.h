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

    void OnBeforeSave() override {}

    // Progress on winning a (non-custom) level: leaves the random level, moves to the next number
    // and raises MaxReachedLevelIndex when it is passed. Returns whether the level was completed
    // for the first time. The caller marks the save as required.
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
