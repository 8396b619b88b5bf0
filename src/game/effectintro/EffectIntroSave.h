#pragma once

#include "core/save/GeneratedSaveKeyRegistration.h"
#include "core/save/ISaveObject.h"
#include "core/save/SaveField.h"

#include <string>
#include <vector>

namespace Orchardine
{

// Which tile effects the player has been shown a note of, by name ("Unknown", "Crate", "Ice",
// "Link"), kept under the key "effectIntro".
class EffectIntroSave : public ISaveObject
{
public:
    static constexpr const char* SaveTypeName = "Orchardine.EffectIntroSave";
    static constexpr const char* KEY = "effectIntro";

    std::vector<std::string> shownEffects;

    void OnBeforeSave() override {}

    static constexpr auto Fields =
        SaveFieldList<EffectIntroSave>(Field("shownEffects", &EffectIntroSave::shownEffects));
};

ORCHARDINE_REGISTER_SAVE_TYPE(EffectIntroSave)

} // namespace Orchardine
