/*
 * Connects the SystemMessage facade to an implementation found among the object's children, and
 * disconnects it on destruction.
 */
#include "core/startup/SystemMessagePreInitializer.h"

#include "core/startup/SystemMessage.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace Orchardine
{

void SystemMessagePreInitializer::PreInit()
{
    registered = GetGameObject().GetComponentInChildren<ISystemMessage>(true);
    if (!registered)
    {
        Platform::Log::Warning(
            "[Initializer]: No ISystemMessage found in children — system popups will not work.");
        return;
    }
    // Init comes before Register, so that calls through the facade reach an implementation already
    // set up.
    registered->Init();
    SystemMessage::Register(registered);
}

void SystemMessagePreInitializer::OnDestroy()
{
    // Clears the facade only if it still points to this implementation; a later registration
    // stays.
    SystemMessage::Unregister(registered);
}

} // namespace Orchardine
