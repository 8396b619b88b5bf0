/*
 * Grants lives through LivesSystem with the capacity overridden, so 1 life on top of 5 of 5 gives
 * 6, and previews the amount with a plus sign.
 */
#include "modules/lives/LivesReward.h"

#include "core/runtime/TextFormat.h"
#include "modules/lives/LivesRewardPreview.h"
#include "modules/lives/LivesSystem.h"

namespace Orchardine
{

void LivesReward::ApplyReward()
{
    LivesSystem::AddLife(livesAmount, true);
}

std::string LivesReward::PreviewText() const
{
    return TextFormat::Fill("+{0}", {std::to_string(livesAmount)});
}

RewardPreviewList LivesReward::GetRewardPreviews() const
{
    return LivesRewardPreview::Make(PreviewText(), &LivesData::rewardPreviewTemplate);
}

} // namespace Orchardine
