#pragma once

#include "core/reward/Reward.h"

#include <memory>

namespace Orchardine
{

// One optional reward, granted directly (without a holder).
class SimpleReward
{
public:
    std::unique_ptr<Reward> reward;

    // Grants the reward when there is one.
    void ApplyReward();
    // The reward's first preview, or none.
    std::shared_ptr<const IRewardPreview> GetPreview() const;
};

} // namespace Orchardine
