#pragma once

#include "core/runtime/Callbacks.h"
#include "platform/core/Routine.h"

#include <functional>
#include <string>

namespace Orchardine
{

// The connectivity probe: an HTTP HEAD to the probe address that must answer 200 within 5 seconds.
class NetworkConnection
{
public:
    static constexpr double TIMEOUT_SECONDS = 5.0;

    // The probe address (a setting; tests point it at a local server).
    static inline std::string SERVER_URL = "https://example.com/";
    // Whether the system reports any network; the desktop cannot tell, so it says yes.
    static inline std::function<bool()> systemReportsNetwork = [] { return true; };

    // Reports the answer through `onChecked` on the main loop.
    Platform::Routine CheckConnection(SimpleBoolCallback onChecked);
};

} // namespace Orchardine
