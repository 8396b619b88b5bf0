/*
 * Prepares the start-up object in three calls that the loading routine makes in order: Init,
 * InitModulesAsync, InitSDKs. A missing reference is logged and its part skipped, so start-up goes
 * on without it. The initialized flag is static and is lowered again when the object is destroyed.
 */
#include "core/startup/Initializer.h"

#include "core/startup/IPreInitializable.h"
#include "core/startup/SDKInitializer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace Orchardine
{
using Platform::Log;

void Initializer::Init()
{
    if (isInitialized) return;
    isInitialized = true;
    if (!eventSystem) Log::Warning("[Initializer]: EventSystem is not assigned — input may not work.");
    if (!sdkInitializer)
        Log::Error(
            "[Initializer]: SDKInitializer is not assigned — consent providers will not be registered.");
    // Built before the pre-initialisers run, so they can already use ConsentData::Instance().
    if (SDKInitializer* sdk = sdkInitializer.Get())
        consentData = std::make_unique<ConsentData>(sdk->GetGameObject());

    std::vector<IPreInitializable*> preInitializables = GetGameObject().GetComponents<IPreInitializable>();
    Log::Info("[Initializer]: Found " + std::to_string(preInitializables.size()) +
              " pre-initializable component(s).");
    for (IPreInitializable* component : preInitializables)
        component->PreInit();

    if (!GetTransform().Parent()) Platform::GameObject::DontDestroyOnLoad(&GetGameObject());
}

Platform::Routine Initializer::InitModulesAsync()
{
    if (!initSettings)
    {
        Log::Error("[Initializer]: InitSettings is not assigned — modules will not be initialized.");
        co_return;
    }
    // Awaited here, so this routine ends only after the last module has finished.
    co_await initSettings->InitAsync(GetGameObject());
}

void Initializer::InitSDKs()
{
    SDKInitializer* sdk = sdkInitializer.Get();
    if (!sdk)
    {
        Log::Warning("[Initializer]: SDKInitializer is not assigned — SDKs will not be initialized.");
        return;
    }
    sdk->Init();
}

void Initializer::OnDestroy()
{
    if (initSettings) initSettings->Unload();
    // Unload withdraws the shared instance pointer before the next line frees the object it points
    // to.
    if (consentData) consentData->Unload();
    consentData.reset();
    isInitialized = false;
}

} // namespace Orchardine
