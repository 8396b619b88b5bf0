#include "modules/lives/LivesInfiniteModeReward.h"

#include "core/reward/RewardPreview.h"
#include "core/runtime/TimeUtils.h"
#include "modules/lives/LivesSystem.h"

namespace Orchardine
{

void LivesInfiniteModeReward::ApplyReward()
{
    LivesSystem::EnableInfiniteMode(static_cast<double>(durationInMinutes) * 60.0);
}

std::string LivesInfiniteModeReward::PreviewText() const
{
    return TimeUtils::GetFormatedTime(durationInMinutes, durationInMinutes > 60.0f ? "{hh} hr" : "{mm} min");
}

RewardPreviewList LivesInfiniteModeReward::GetRewardPreviews() const
{
    const LivesData* data = LivesSystem::Data();
    return {std::make_shared<RewardPreview>(
        data ? data->RewardPreviewSprite() : nullptr, PreviewText(), PREVIEW_SORTING_ORDER,
        data ? data->RewardInfiniteModePreviewTemplate() : Platform::ObjectTemplate())};
}

} // namespace Orchardine
