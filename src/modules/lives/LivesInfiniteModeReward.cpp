/*
 * Grants a stretch of infinite mode and describes it for previews; the duration is held in minutes
 * and converted to seconds for the lives system.
 */
#include "modules/lives/LivesInfiniteModeReward.h"

#include "core/runtime/TimeUtils.h"
#include "modules/lives/LivesRewardPreview.h"
#include "modules/lives/LivesSystem.h"

namespace Orchardine
{

void LivesInfiniteModeReward::ApplyReward()
{
    LivesSystem::EnableInfiniteMode(static_cast<double>(durationInMinutes) * 60.0);
}

std::string LivesInfiniteModeReward::PreviewText() const
{
    // Exactly 60 still uses the minutes format; 90 uses the hours format.
    return TimeUtils::GetFormatedTime(durationInMinutes, durationInMinutes > 60.0f ? "{hh} hr" : "{mm} min");
}

RewardPreviewList LivesInfiniteModeReward::GetRewardPreviews() const
{
    return LivesRewardPreview::Make(PreviewText(), &LivesData::rewardInfiniteModePreviewTemplate);
}

} // namespace Orchardine
