#pragma once

#include "platform/core/Component.h"

namespace Orchardine
{

// A software kit on the SDK initializer's object: initialised at start-up, and started once every
// consent task has finished.
class SDKBehavior : public Platform::Component
{
public:
    virtual void Init() {}
    virtual void OnUserConsentReceived() = 0;
};

} // namespace Orchardine
