#pragma once

#include "core/reward/RewardView.h"
#include "modules/power_ups/PUType.h"
#include "platform/core/WeakRef.h"

#include <string>
#include <vector>

namespace Orchardine
{
namespace Platform
{
class Image;
class Text;
} // namespace Platform

// Shows the power-ups of a PUReward in its holder: per type an icon and the amount ("x2").
class PURewardView : public RewardView
{
public:
    static constexpr const char* DEFAULT_FORMAT = "x{0}";

    struct PUData
    {
        PUType powerUpType = PUType::Undo;
        Platform::WeakRef<Platform::Image> iconImage;
        Platform::WeakRef<Platform::Text> amountText;
        std::string textFormating = DEFAULT_FORMAT; // empty: the plain number
    };

    std::vector<PUData> powerUpViews;

    // Fills the view entry of each rewarded type; a type the view has no entry for is skipped.
    void OnInitialized() override;
    // One entry per rewarded power-up, with the default format.
    void Populate(const Reward& reward) override;
};

} // namespace Orchardine
