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

// Shows the new capacity ("5") of a LivesMaxLivesReward in its holder; the grant changes nothing here.
class LivesMaxLivesRewardView : public RewardView
{
public:
    Platform::WeakRef<Platform::Text> maxLivesText;
    std::string textFormat = "{0}";

    void OnInitialized() override;
};

} // namespace Orchardine
