/*
 * Fills textFormat with the granted amount on initialization, so "x{0}" and 3 give "x3"; another
 * reward type or a missing text changes nothing.
 */
#include "modules/lives/LivesRewardView.h"

#include "core/runtime/TextFormat.h"
#include "modules/lives/LivesReward.h"
#include "platform/ui/Text.h"

namespace Orchardine
{

void LivesRewardView::OnInitialized()
{
    auto* lives = dynamic_cast<LivesReward*>(reward);
    if (!lives) return;
    if (Platform::Text* text = amountText.Get())
        text->SetText(TextFormat::Fill(textFormat, {std::to_string(lives->livesAmount)}));
}

} // namespace Orchardine
