#pragma once

#include "core/tween/Ease.h"
#include "modules/power_ups/PUCustomSettings.h"

namespace Orchardine
{

// The shuffle power-up: how the tiles grow back at their new cells, each after its own random delay.
class PUShuffleSettings : public PUCustomSettings
{
public:
    float scaleTime = 0.5f;
    float scaleMinDelay = 0.05f;
    float scaleMaxDelay = 0.4f;
    Ease::Type scaleEasingType = Ease::Type::BackOut;

    void ReadCustomFields(const AssetReader& in) override;
};

} // namespace Orchardine
