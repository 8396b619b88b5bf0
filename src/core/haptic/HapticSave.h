#pragma once

#include "core/save/GeneratedSaveKeyRegistration.h"
#include "core/save/ISaveObject.h"
#include "core/save/SaveField.h"

namespace Orchardine
{

// Whether the player wants vibration; kept under the key "haptic" as {"IsActive": true}.
class HapticSave : public ISaveObject
{
public:
    static constexpr const char* SaveTypeName = "Orchardine.HapticSave";

    bool IsActive = true;

    void OnBeforeSave() override {}

    static constexpr auto Fields = SaveFieldList<HapticSave>(Field("IsActive", &HapticSave::IsActive));
};

ORCHARDINE_REGISTER_SAVE_TYPE(HapticSave)

} // namespace Orchardine
