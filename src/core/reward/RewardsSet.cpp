/*
 * Runs each operation over the rewards in order. Listeners hear of a grant after its last reward,
 * so they see the whole result.
 */
#include "core/reward/RewardsSet.h"

namespace Orchardine
{

void RewardsSet::ApplyReward()
{
    for (const auto& reward : rewards)
        if (reward) reward->ApplyReward();
    RewardReceived.Invoke();
}

// Raises no RewardReceived, so holders show no pop-up for it.
void RewardsSet::RestoreReward()
{
    for (const auto& reward : rewards)
        if (reward) reward->RestoreReward();
}

RewardPreviewList RewardsSet::GetPreviews() const
{
    RewardPreviewList previews;
    for (const auto& reward : rewards)
    {
        if (!reward) continue;
        RewardPreviewList own = reward->GetRewardPreviews();
        previews.insert(previews.end(), own.begin(), own.end());
    }
    return previews;
}

} // namespace Orchardine
