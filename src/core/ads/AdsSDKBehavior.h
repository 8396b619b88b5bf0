#pragma once

#include "core/startup/SDKBehavior.h"

#include <memory>

namespace Orchardine
{

class AdsSettings;

// The advertising kit on the SDK initializer's object: starts AdsManager with its settings once the
// player's consent is heard, and unloads it when destroyed. It also hosts the per-frame delivery of
// ad results.
class AdsSDKBehavior : public SDKBehavior
{
public:
    std::shared_ptr<AdsSettings> settings;

    void OnUserConsentReceived() override;

protected:
    void OnDestroy() override;
};

} // namespace Orchardine
