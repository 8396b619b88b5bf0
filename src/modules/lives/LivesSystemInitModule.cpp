/*
 * Creates the lives system from the authored data at start-up and owns it until Unload.
 */
#include "modules/lives/LivesSystemInitModule.h"

#include "modules/lives/LivesSystem.h"
#include "platform/core/Log.h"

namespace Orchardine
{

// Defined here, where LivesSystem is a complete type, because the unique_ptr member needs that to
// destroy it.
LivesSystemInitModule::LivesSystemInitModule() = default;
LivesSystemInitModule::~LivesSystemInitModule() = default;

Platform::Routine LivesSystemInitModule::InitAsync(Platform::GameObject& /*owner*/)
{
    if (!livesData)
        Platform::Log::Error("LivesData is not assigned in Project Init Settings");
    else
        system = std::make_unique<LivesSystem>(*livesData);
    co_return;
}

void LivesSystemInitModule::Unload()
{
    if (system) system->Unload();
    system.reset();
}

} // namespace Orchardine
