#pragma once

#include "core/reward/IRewardHolder.h"
#include "core/reward/Reward.h"
#include "core/reward/RewardView.h"

#include <memory>

namespace Orchardine
{

// One reward with its view, granted directly: the view hears the grant at once.
class SingleReward : public IRewardHolder
{
public:
    std::unique_ptr<Reward> reward;
    std::unique_ptr<RewardView> rewardView;

    bool IsDirty() const override { return false; }
    void MarkAsDirty() override {}

    // Binds the view to the reward.
    void Init();
    // Grants the reward, then tells the view (a missing view is reported).
    void ApplyReward();
};

} // namespace Orchardine
