#pragma once

#include "core/reward/IRewardPreview.h"
#include "core/reward/Reward.h"
#include "core/runtime/AtomicEvent.h"

#include <memory>
#include <string>
#include <vector>

namespace Orchardine
{

// An authored, ordered set of rewards granted together. Holders that share a set all hear each
// grant through RewardReceived.
class RewardsSet
{
public:
    std::vector<std::unique_ptr<Reward>> rewards; // empty slots are skipped
    std::string notes;                            // the author's note; no role at run time

    // Raised after every grant, once the rewards were applied.
    AtomicEvent<> RewardReceived;

    const std::vector<std::unique_ptr<Reward>>& Rewards() const { return rewards; }

    // Applies each reward in order, then raises RewardReceived.
    void ApplyReward();
    void RestoreReward();
    // The previews of every reward, in set order.
    RewardPreviewList GetPreviews() const;
};

} // namespace Orchardine
