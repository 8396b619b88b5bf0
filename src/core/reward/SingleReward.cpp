/*
 * Drives one reward and its view without a set or a page.
 */
#include "core/reward/SingleReward.h"

#include "platform/core/Log.h"

namespace Orchardine
{

void SingleReward::Init()
{
    // The view is bound even when `reward` is empty, so its OnInitialized can meet a null reward.
    if (rewardView) rewardView->Init(reward.get(), this);
}

void SingleReward::ApplyReward()
{
    if (reward) reward->ApplyReward();
    if (rewardView)
        rewardView->OnPurchased();
    else
        Platform::Log::Warning("[SingleReward] rewardView is null for reward '" +
                               (reward ? reward->TypeName() : std::string("none")) +
                               "'. Assign a view in the Inspector.");
}

} // namespace Orchardine
