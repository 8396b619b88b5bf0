#pragma once

#include "modules/power_ups/PUBehavior.h"

namespace Orchardine
{

class PUExtraSlotSettings;

// Adds an eighth slot to the dock for the rest of the level: busy from its use until the level is
// left, so it works once per level.
class PUExtraSlotBehavior : public PUBehavior
{
public:
    void Init() override;
    bool Activate() override;
    void ResetBehavior() override;

private:
    PUExtraSlotSettings* customSettings = nullptr;
};

} // namespace Orchardine
