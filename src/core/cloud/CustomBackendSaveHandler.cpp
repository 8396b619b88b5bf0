/*
 * Builds the HTTP cloud handler lazily and shares that one object with later callers.
 */
#include "core/cloud/CustomBackendSaveHandler.h"

#include "core/save/User.h"
#include "platform/core/Log.h"

namespace Orchardine
{

std::shared_ptr<ICloudSaveHandler> CustomBackendSaveHandler::GetConfiguredHandler()
{
    // Address and user id are taken once; changing apiUrl afterwards leaves the existing handler
    // untouched.
    if (!handler) handler = std::make_shared<CustomBackendCloudHandler>(apiUrl, User::GetId());
    return handler;
}

void CustomBackendSaveHandler::OnUserConsentReceived()
{
    Platform::Log::Info("[CloudSave]: CustomBackendSaveHandler initialized with API: " + apiUrl);
}

} // namespace Orchardine
