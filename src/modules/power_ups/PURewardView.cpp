/*
 * Shows a PUReward through view entries matched by power-up type. Populate makes the entries from
 * a reward, and OnInitialized writes icons and amounts into whatever images and texts the entries
 * have attached. Both leave the view unchanged for another kind of reward.
 */
#include "modules/power_ups/PURewardView.h"

#include "core/runtime/TextFormat.h"
#include "modules/power_ups/PUController.h"
#include "modules/power_ups/PUReward.h"
#include "modules/power_ups/PUSettings.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <algorithm>

namespace Orchardine
{

void PURewardView::OnInitialized()
{
    auto* powerUpReward = dynamic_cast<PUReward*>(reward);
    if (!powerUpReward) return;
    for (const PUReward::PUData& entry : powerUpReward->powerUps)
    {
        // The first view entry of the type is used each time, so if a reward lists a type twice
        // the later amount is the one that stays.
        auto view = std::find_if(powerUpViews.begin(), powerUpViews.end(),
                                 [&entry](const PUData& candidate)
                                 { return candidate.powerUpType == entry.powerUpType; });
        if (view == powerUpViews.end()) continue; // the view does not show this power-up
        PUSettings* settings = PUController::GetSettings(entry.powerUpType);
        // Icon and amount are filled separately: a power-up that is not registered keeps the image
        // it had but still shows its amount.
        if (Platform::Image* icon = view->iconImage.Get(); icon && settings)
            icon->SetSprite(settings->Icon());
        if (Platform::Text* text = view->amountText.Get())
        {
            std::string amount = std::to_string(entry.amount);
            // With an amount of 5 the default format gives "x5" and an empty one gives "5".
            text->SetText(view->textFormating.empty() ? amount
                                                      : TextFormat::Fill(view->textFormating, {amount}));
        }
    }
}

void PURewardView::Populate(const Reward& source)
{
    const auto* powerUpReward = dynamic_cast<const PUReward*>(&source);
    if (!powerUpReward) return;
    // Cleared first so that a second call does not add to the earlier entries. The new ones have
    // no image or text yet, and OnInitialized skips those until they are attached.
    powerUpViews.clear();
    for (const PUReward::PUData& entry : powerUpReward->powerUps)
    {
        PUData data;
        data.powerUpType = entry.powerUpType;
        powerUpViews.push_back(data);
    }
}

} // namespace Orchardine
