#pragma once

#include "modules/power_ups/PUCustomSettings.h"

namespace Orchardine
{

// The undo power-up: how many dock elements one use takes back.
class PUUndoSettings : public PUCustomSettings
{
public:
    int revertElementsCount = 1;

    void ReadCustomFields(const AssetReader& in) override;
};

} // namespace Orchardine
