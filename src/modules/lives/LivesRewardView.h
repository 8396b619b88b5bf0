#pragma once

#include "core/reward/RewardView.h"
#include "platform/core/WeakRef.h"

#include <string>

namespace Orchardine
{
namespace Platform
{
class Text;
}

// Shows the granted lives ("x1") of a LivesReward in its holder; the grant changes nothing here.
class LivesRewardView : public RewardView
{
public:
    Platform::WeakRef<Platform::Text> amountText;
    std::string textFormat = "x{0}";

    void OnInitialized() override;
};

} // namespace Orchardine
