#pragma once

#include "core/reward/IRewardPreview.h"

#include <string>

namespace Orchardine
{

// One thing a reward set grants (coins, lives, capacity, infinite lives, power-ups). Each reward
// type is paired with its view type in the RewardsMap.
class Reward
{
public:
    virtual ~Reward() = default;

    // Grants the reward.
    virtual void ApplyReward() = 0;
    virtual void RestoreReward() {}
    // The previews of what the reward gives; none by default.
    virtual RewardPreviewList GetRewardPreviews() const { return {}; }
    // Whether the reward can no longer be granted, so that its holder must hide.
    virtual bool CheckDisableState() const { return false; }

    // The reward's type name, for messages ("LivesReward").
    std::string TypeName() const;
};

} // namespace Orchardine
