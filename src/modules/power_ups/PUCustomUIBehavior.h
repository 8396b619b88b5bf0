#pragma once

#include "modules/power_ups/PUUIBehavior.h"

namespace Orchardine
{

// A power-up button that also shows the power-up's title.
class PUCustomUIBehavior : public PUUIBehavior
{
public:
    Platform::WeakRef<Platform::Text> titleText;

    void ApplyVisuals() override;
};

} // namespace Orchardine
