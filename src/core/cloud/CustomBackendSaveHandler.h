#pragma once

#include "core/cloud/CustomBackendCloudHandler.h"
#include "core/save/CloudSaveBehavior.h"

#include <memory>
#include <string>

namespace Orchardine
{

// The kit component that points the save store at the custom back end: placed under the start-up
// object, it hands the store a CustomBackendCloudHandler for `apiUrl` and the player's id.
class CustomBackendSaveHandler final : public CloudSaveBehavior
{
public:
    std::string apiUrl; // the back end's base address

    // Creates the handler on the first call, with `apiUrl` and User::GetId(), and returns it on every call.
    std::shared_ptr<ICloudSaveHandler> GetConfiguredHandler() override;
    // Logs the address.
    void OnUserConsentReceived() override;

private:
    std::shared_ptr<CustomBackendCloudHandler> handler;
};

} // namespace Orchardine
