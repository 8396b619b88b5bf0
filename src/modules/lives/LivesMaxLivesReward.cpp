/*
 * Hands the amount to LivesSystem as the new capacity without a refill, and builds the preview
 * from the bare number and the capacity template in LivesData.
 */
#include "modules/lives/LivesMaxLivesReward.h"

#include "modules/lives/LivesRewardPreview.h"
#include "modules/lives/LivesSystem.h"

namespace Orchardine
{

void LivesMaxLivesReward::ApplyReward()
{
    LivesSystem::OverrideMaxLivesCount(maxLivesAmount, false);
}

std::string LivesMaxLivesReward::PreviewText() const
{
    return std::to_string(maxLivesAmount);
}

RewardPreviewList LivesMaxLivesReward::GetRewardPreviews() const
{
    return LivesRewardPreview::Make(PreviewText(), &LivesData::rewardMaxLivesPreviewTemplate);
}

} // namespace Orchardine
