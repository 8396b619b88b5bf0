#pragma once

#include "core/save/GeneratedSaveKeyRegistration.h"
#include "core/save/ISaveObject.h"
#include "core/save/SaveField.h"

namespace Orchardine
{

// The switch that turns banners and interstitials off, kept under the key "advertisement_forced_ad":
// 0 = allowed, -1 = off for good, any other value = off until that moment in seconds since
// 1970-01-01 UTC.
class AdSave : public ISaveObject
{
public:
    static constexpr const char* SaveTypeName = "Orchardine.AdSave";
    static constexpr const char* SAVE_KEY = "advertisement_forced_ad";

    double ForcedAdDisabledUntil = 0.0;

    void OnBeforeSave() override {}

    static constexpr auto Fields =
        SaveFieldList<AdSave>(Field("ForcedAdDisabledUntil", &AdSave::ForcedAdDisabledUntil));
};

ORCHARDINE_REGISTER_SAVE_TYPE(AdSave)

} // namespace Orchardine
