/*
 * Hands each entry's amount to PUController when the reward is applied, and builds the previews
 * from the same entries.
 */
#include "modules/power_ups/PUReward.h"

#include "core/reward/RewardPreview.h"
#include "core/runtime/TextFormat.h"
#include "modules/power_ups/PUController.h"
#include "modules/power_ups/PUSettings.h"

namespace Orchardine
{

void PUReward::ApplyReward()
{
    for (const PUData& entry : powerUps)
        PUController::AddPowerUp(entry.powerUpType, entry.amount);
}

RewardPreviewList PUReward::GetRewardPreviews() const
{
    RewardPreviewList previews;
    // Entries are not merged, so two of one type give two previews. An amount of 3 fills the
    // format to "+3"; a type without settings is left out after Find logs its warning.
    for (const PUData& entry : powerUps)
        if (PUSettings* settings = PUController::GetSettings(entry.powerUpType))
            previews.push_back(std::make_shared<RewardPreview>(
                settings->Icon(), TextFormat::Fill(PREVIEW_FORMAT, {std::to_string(entry.amount)}),
                PREVIEW_SORTING_ORDER));
    return previews;
}

} // namespace Orchardine
