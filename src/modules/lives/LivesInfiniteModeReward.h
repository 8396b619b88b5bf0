#pragma once

#include "core/reward/Reward.h"

#include <string>

namespace Orchardine
{

// Starts or extends infinite mode by `durationInMinutes`; its preview reads "60 min", or whole
// hours above an hour ("1 hr" for 90 minutes).
class LivesInfiniteModeReward : public Reward
{
public:
    static constexpr int PREVIEW_SORTING_ORDER = 0;

    float durationInMinutes = 60.0f;

    void ApplyReward() override;
    RewardPreviewList GetRewardPreviews() const override;
    // The preview's text.
    std::string PreviewText() const;
};

} // namespace Orchardine
