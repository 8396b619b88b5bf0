/*
 * Hands the module's probe settings to shared static fields, then creates and starts the popup.
 * Without a valid template the settings still apply, but no popup is made.
 */
#include "core/startup/ui/NetworkCheckInitModule.h"

#include "core/startup/NetworkConnection.h"
#include "core/startup/ui/NetworkCheckPopup.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace Orchardine
{

Platform::Routine NetworkCheckInitModule::InitAsync(Platform::GameObject& /*owner*/)
{
    // Both static fields are set before the popup exists, so its first check already sees them.
    if (!probeUrl.empty()) NetworkConnection::SERVER_URL = probeUrl;
    NetworkCheckPopup::forceCheck = forceCheck;
    if (popupTemplate.IsValid())
    {
        Platform::GameObject* object = popupTemplate.Instantiate();
        object->SetName(POPUP_NAME);
        NetworkCheckPopup* created = object->GetComponent<NetworkCheckPopup>();
        if (created)
        {
            // Init starts the watching; merely creating the object does not.
            created->Init();
            popup = created;
        }
        else
        {
            Platform::Log::Error(
                "[Network Check]: The popup template has no NetworkCheckPopup; the connection is "
                "not watched.");
            // Removes the instance again, so that an object without the component does not stay
            // behind.
            Platform::GameObject::Destroy(object);
        }
    }
    co_return;
}

} // namespace Orchardine
