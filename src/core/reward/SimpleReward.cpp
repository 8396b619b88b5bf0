/*
 * Forwards to one reward that may be absent; if that reward has several previews, only the first
 * is returned.
 */
#include "core/reward/SimpleReward.h"

namespace Orchardine
{

void SimpleReward::ApplyReward()
{
    if (reward) reward->ApplyReward();
}

std::shared_ptr<const IRewardPreview> SimpleReward::GetPreview() const
{
    if (!reward) return nullptr;
    RewardPreviewList previews = reward->GetRewardPreviews();
    return previews.empty() ? nullptr : previews.front();
}

} // namespace Orchardine
