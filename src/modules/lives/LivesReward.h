#pragma once

#include "core/reward/Reward.h"

#include <string>

namespace Orchardine
{

// Adds `livesAmount` lives, above the capacity if need be (a granted life is never lost); its
// preview reads "+1".
class LivesReward : public Reward
{
public:
    static constexpr int PREVIEW_SORTING_ORDER = 0;

    int livesAmount = 1;

    void ApplyReward() override;
    RewardPreviewList GetRewardPreviews() const override;
    // The preview's text.
    std::string PreviewText() const;
};

} // namespace Orchardine
