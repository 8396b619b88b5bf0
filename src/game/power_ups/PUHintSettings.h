#pragma once

#include "modules/power_ups/PUCustomSettings.h"

namespace Orchardine
{

// The hint power-up; it has only the common settings.
class PUHintSettings : public PUCustomSettings
{
};

} // namespace Orchardine
