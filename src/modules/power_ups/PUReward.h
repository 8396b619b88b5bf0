#pragma once

#include "core/reward/Reward.h"
#include "modules/power_ups/PUType.h"

#include <vector>

namespace Orchardine
{

// Grants amounts of power-ups; each previews as its icon with "+N".
class PUReward : public Reward
{
public:
    static constexpr int PREVIEW_SORTING_ORDER = 0;
    static constexpr const char* PREVIEW_FORMAT = "+{0}";

    struct PUData
    {
        PUType powerUpType = PUType::Undo;
        int amount = 1;
    };

    std::vector<PUData> powerUps;

    void ApplyReward() override;
    // One preview per entry whose power-up is registered.
    RewardPreviewList GetRewardPreviews() const override;
};

} // namespace Orchardine
