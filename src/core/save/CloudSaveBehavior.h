#pragma once

#include "core/save/ICloudSaveHandler.h"
#include "core/startup/SDKBehavior.h"

#include <memory>

namespace Orchardine
{

// A kit component under the start-up object that provides the cloud back end; the save store
// finds it (inactive ones included) while it initialises and installs its handler.
class CloudSaveBehavior : public SDKBehavior
{
public:
    void OnUserConsentReceived() override {}
    // The handler to use, or none.
    virtual std::shared_ptr<ICloudSaveHandler> GetConfiguredHandler() = 0;
    // The store uses its own fixed start-up limit instead.
    virtual float GetSyncTimeout() const { return 10.0f; }
};

} // namespace Orchardine
