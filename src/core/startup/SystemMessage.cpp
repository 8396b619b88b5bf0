/*
 * Forwards each static call to the one registered instance, a raw pointer that this class does not
 * own. Before Register, and again once Unregister has cleared the pointer, a call just logs a
 * warning, and its message is dropped rather than queued for later.
 */
#include "core/startup/SystemMessage.h"

#include "platform/core/Log.h"

namespace Orchardine
{
using Platform::Log;

void SystemMessage::ShowMessage(const std::string& message, float duration)
{
    if (!instance) return Log::Warning("[System Message]: ShowMessage called but module is not initialized.");
    instance->ShowMessage(message, duration);
}

void SystemMessage::ShowLoadingPanel()
{
    if (!instance)
        return Log::Warning("[System Message]: ShowLoadingPanel called but module is not initialized.");
    instance->ShowLoadingPanel();
}

void SystemMessage::ChangeLoadingMessage(const std::string& message)
{
    // The text is not remembered, so a change made before registration is lost.
    if (!instance)
        return Log::Warning("[System Message]: ChangeLoadingMessage called but module is not initialized.");
    instance->ChangeLoadingMessage(message);
}

void SystemMessage::HideLoadingPanel()
{
    if (!instance)
        return Log::Warning("[System Message]: HideLoadingPanel called but module is not initialized.");
    instance->HideLoadingPanel();
}

} // namespace Orchardine
