#pragma once

#include "core/startup/ISystemMessage.h"

#include <string>

namespace Orchardine
{

// Static facade of the registered ISystemMessage; without one every call logs a warning.
class SystemMessage
{
public:
    static void Register(ISystemMessage* implementation) { instance = implementation; }
    static void Unregister(ISystemMessage* implementation)
    {
        if (instance == implementation) instance = nullptr;
    }
    static void ShowMessage(const std::string& message, float duration = 2.5f);
    static void ShowLoadingPanel();
    static void ChangeLoadingMessage(const std::string& message);
    static void HideLoadingPanel();

private:
    static inline ISystemMessage* instance = nullptr;
};

} // namespace Orchardine
