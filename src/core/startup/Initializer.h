#pragma once

#include "core/startup/ConsentData.h"
#include "core/startup/ProjectInitSettings.h"
#include "platform/core/Component.h"
#include "platform/core/WeakRef.h"

#include <memory>

namespace Orchardine
{

class SDKInitializer;

// The start-up object's component: runs the pre-initialisers once, then (from the loading routine)
// the init modules and the software kits. The object survives scene loads; its destruction unloads
// the modules.
class Initializer : public Platform::Component
{
public:
    static bool IsInitialized() { return isInitialized; }

    std::unique_ptr<ProjectInitSettings> initSettings;
    Platform::WeakRef<SDKInitializer> sdkInitializer;
    Platform::WeakRef<Platform::Component> eventSystem; // only its presence matters

    void Init();
    Platform::Routine InitModulesAsync();
    void InitSDKs();

protected:
    void OnDestroy() override;

private:
    static inline bool isInitialized = false;
    std::unique_ptr<ConsentData> consentData;
};

} // namespace Orchardine
