/*
 * Passes previews to the one registered pop-up. A false result tells the caller that nothing was
 * shown, so it must not wait for the close callback.
 */
#include "core/reward/RewardsPopup.h"

#include "platform/core/Log.h"

namespace Orchardine
{

void RewardsPopup::Register(IRewardsPopup* popup)
{
    instance = popup;
}

void RewardsPopup::Unregister(IRewardsPopup* popup)
{
    // A late unregister must not drop a newer pop-up.
    if (instance == popup) instance = nullptr;
}

bool RewardsPopup::Display(const RewardPreviewList& previews, SimpleCallback closeCallback)
{
    if (previews.empty()) return false;
    if (!instance)
    {
        Platform::Log::Warning("[RewardsPopup] No IRewardsPopup registered. Skipping popup display.");
        return false;
    }
    return instance->Display(previews, std::move(closeCallback));
}

} // namespace Orchardine
