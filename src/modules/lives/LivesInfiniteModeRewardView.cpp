/*
 * Writes the reward's duration into the holder's text on initialization, shaped by durationFormat;
 * a reward of another type or a missing text leaves the holder untouched.
 */
#include "modules/lives/LivesInfiniteModeRewardView.h"

#include "core/runtime/TimeUtils.h"
#include "modules/lives/LivesInfiniteModeReward.h"
#include "platform/ui/Text.h"

namespace Orchardine
{

void LivesInfiniteModeRewardView::OnInitialized()
{
    auto* infinite = dynamic_cast<LivesInfiniteModeReward*>(reward);
    Platform::Text* text = durationText.Get();
    if (!infinite || !text) return;
    text->SetText(TimeUtils::GetFormatedTime(infinite->durationInMinutes, durationFormat));
}

} // namespace Orchardine
