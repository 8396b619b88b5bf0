#include "modules/lives/LivesReward.h"

#include "core/reward/RewardPreview.h"
#include "core/runtime/TextFormat.h"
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
    const LivesData* data = LivesSystem::Data();
    return {std::make_shared<RewardPreview>(
        data ? data->RewardPreviewSprite() : nullptr, PreviewText(), PREVIEW_SORTING_ORDER,
        data ? data->RewardPreviewTemplate() : Platform::ObjectTemplate())};
}

} // namespace Orchardine
