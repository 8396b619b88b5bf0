#pragma once

#include "core/startup/IPreInitializable.h"
#include "platform/core/Component.h"

namespace Orchardine
{

class ISystemMessage;

// Finds the system-message implementation below the start-up object and registers it.
class SystemMessagePreInitializer : public Platform::Component, public IPreInitializable
{
public:
    void PreInit() override;

protected:
    void OnDestroy() override;

private:
    ISystemMessage* registered = nullptr;
};

} // namespace Orchardine
