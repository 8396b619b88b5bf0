/*
 * Fills textFormat with the reward's capacity on initialization, so "{0}" and 5 give "5"; a reward
 * of another type or a missing text changes nothing.
 */
#include "modules/lives/LivesMaxLivesRewardView.h"

#include "core/runtime/TextFormat.h"
#include "modules/lives/LivesMaxLivesReward.h"
#include "platform/ui/Text.h"

namespace Orchardine
{

void LivesMaxLivesRewardView::OnInitialized()
{
    auto* capacity = dynamic_cast<LivesMaxLivesReward*>(reward);
    if (!capacity) return;
    if (Platform::Text* text = maxLivesText.Get())
        text->SetText(TextFormat::Fill(textFormat, {std::to_string(capacity->maxLivesAmount)}));
}

} // namespace Orchardine
