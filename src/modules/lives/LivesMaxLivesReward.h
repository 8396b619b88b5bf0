#pragma once

#include "core/reward/Reward.h"

#include <string>

namespace Orchardine
{

// Sets the capacity to `maxLivesAmount` (the count stays); its preview reads "5".
class LivesMaxLivesReward : public Reward
{
public:
    static constexpr int PREVIEW_SORTING_ORDER = 0;

    int maxLivesAmount = 5;

    void ApplyReward() override;
    RewardPreviewList GetRewardPreviews() const override;
    // The preview's text.
    std::string PreviewText() const;
};

} // namespace Orchardine
