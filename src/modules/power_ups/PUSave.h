#pragma once

#include "core/save/GeneratedSaveKeyRegistration.h"
#include "core/save/ISaveObject.h"
#include "core/save/SaveField.h"

#include <cstdint>

namespace Orchardine
{

// The record of one power-up, kept by the save store under "powerUp_" and the type's name.
class PUSave : public ISaveObject
{
public:
    static constexpr const char* SaveTypeName = "Orchardine.PUSave";
    // The amount of a record that was never set.
    static constexpr std::int32_t UNSET_AMOUNT = -1;

    std::int32_t Amount = UNSET_AMOUNT;
    // Persisted but never set by the game.
    bool IsUnlocked = false;

    void OnBeforeSave() override {}

    static constexpr auto Fields =
        SaveFieldList<PUSave>(Field("Amount", &PUSave::Amount), Field("IsUnlocked", &PUSave::IsUnlocked));
};

ORCHARDINE_REGISTER_SAVE_TYPE(PUSave)

} // namespace Orchardine
