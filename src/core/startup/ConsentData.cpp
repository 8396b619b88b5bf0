/*
 * Gathers the consent providers below an object and publishes the newest gathering as the shared
 * instance.
 */
#include "core/startup/ConsentData.h"

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace Orchardine
{

ConsentData::ConsentData(Platform::GameObject& sdkObject)
{
    providers = sdkObject.GetComponentsInChildren<IConsentProvider>(true);
    instance = this;
}

void ConsentData::Unload()
{
    // Unloading an older object leaves a newer one published.
    if (instance == this) instance = nullptr;
}

} // namespace Orchardine
