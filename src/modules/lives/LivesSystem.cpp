#include "modules/lives/LivesSystem.h"

#include "platform/core/Log.h"

namespace Orchardine
{

bool LivesSystem::CheckInstance()
{
    if (instance) return true;
    Platform::Log::Error(
        "[LivesSystem] Module is not initialized. Add LivesSystemInitModule to Project Init Settings.");
    return false;
}

void LivesSystem::LockLife()
{
    if (!CheckInstance()) return;
}

void LivesSystem::UnlockLife(bool /*spendLife*/)
{
    if (!CheckInstance()) return;
}

} // namespace Orchardine
