#pragma once

#include "core/startup/InitModule.h"
#include "platform/core/ObjectTemplate.h"
#include "platform/core/WeakRef.h"

#include <string>

namespace Orchardine
{

class NetworkCheckPopup;

// The start-up module of the network-loss popup: creates the popup from its template, which then
// watches the connection for the whole run. Finishes at once.
class NetworkCheckInitModule : public InitModule
{
public:
    static constexpr const char* MODULE_NAME = "Network Check";
    // Registration for the authoring tools' module list.
    static constexpr const char* REGISTRATION_PATH = "Network Check";
    static constexpr bool REGISTRATION_CORE = false;
    static constexpr int REGISTRATION_ORDER = 0;
    static constexpr const char* POPUP_NAME = "[Network Check Popup]";

    Platform::ObjectTemplate popupTemplate;
    // The probe address; empty keeps NetworkConnection::SERVER_URL as it is.
    std::string probeUrl;
    // Probe even when the system reports a network (NetworkCheckPopup::forceCheck).
    bool forceCheck = false;

    std::string ModuleName() const override { return MODULE_NAME; }
    Platform::Routine InitAsync(Platform::GameObject& owner) override;

    // The popup made by InitAsync, while it lives.
    NetworkCheckPopup* Popup() const { return popup.Get(); }

private:
    Platform::WeakRef<NetworkCheckPopup> popup;
};

} // namespace Orchardine
