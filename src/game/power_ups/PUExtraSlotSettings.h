#pragma once

#include "modules/power_ups/PUCustomSettings.h"

namespace Orchardine
{

// The extra-slot power-up; it has only the common settings.
class PUExtraSlotSettings : public PUCustomSettings
{
};

} // namespace Orchardine
