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

// Shows the infinite time ("1hrs") of a LivesInfiniteModeReward in its holder; the grant changes nothing
// here.
class LivesInfiniteModeRewardView : public RewardView
{
public:
    Platform::WeakRef<Platform::Text> durationText;
    std::string durationFormat = "{hh}hrs";

    void OnInitialized() override;
};

} // namespace Orchardine
