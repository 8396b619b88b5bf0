#include "modules/lives/LivesMaxLivesReward.h"

#include "core/reward/RewardPreview.h"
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
    const LivesData* data = LivesSystem::Data();
    return {std::make_shared<RewardPreview>(
        data ? data->RewardPreviewSprite() : nullptr, PreviewText(), PREVIEW_SORTING_ORDER,
        data ? data->RewardMaxLivesPreviewTemplate() : Platform::ObjectTemplate())};
}

} // namespace Orchardine
