/*
 * Walks the module list in order, once to initialise and once to unload. Each module's routine is
 * awaited before the next begins, so a module can rely on those listed before it having finished.
 * Empty slots are logged with their index and passed over.
 */
#include "core/startup/ProjectInitSettings.h"

#include "platform/core/Component.h"
#include "platform/core/Log.h"

namespace Orchardine
{
using Platform::Log;

Platform::Routine ProjectInitSettings::InitAsync(Platform::GameObject& owner)
{
    if (modules.empty())
    {
        Log::Error("[ProjectInitSettings]: Modules list is empty.");
        // An empty list is logged as an error, yet the routine ends normally and start-up
        // continues.
        co_return;
    }
    for (size_t i = 0; i < modules.size(); ++i)
    {
        InitModule* module = modules[i].get();
        if (!module)
        {
            Log::Warning("[ProjectInitSettings]: Module at index " + std::to_string(i) +
                         " is null — slot is empty.");
            continue;
        }
        std::string name = module->ModuleName();
        Log::Info("[ProjectInitSettings]: Initializing module \"" + name + "\".");
        co_await module->InitAsync(owner); // a child of this routine, on the same runner
        Log::Info("[ProjectInitSettings]: Module \"" + name + "\" initialized.");
    }
    Log::Info("[ProjectInitSettings]: All " + std::to_string(modules.size()) + " modules initialized.");
}

void ProjectInitSettings::Unload()
{
    if (modules.empty())
    {
        Log::Warning("[ProjectInitSettings]: Modules list is empty.");
        return;
    }
    for (size_t i = 0; i < modules.size(); ++i)
    {
        if (!modules[i])
        {
            Log::Warning("[ProjectInitSettings]: Module at index " + std::to_string(i) +
                         " is null — slot is empty.");
            continue;
        }
        // Modules unload in list order, not in reverse. One whose InitAsync has not run gets this
        // call too if the start-up object is destroyed early.
        modules[i]->Unload();
    }
}

} // namespace Orchardine
