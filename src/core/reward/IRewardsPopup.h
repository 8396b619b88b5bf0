#pragma once

#include "core/reward/IRewardPreview.h"
#include "core/runtime/Callbacks.h"

namespace Orchardine
{

// A page that shows the previews of a grant and calls back when the player closed it.
class IRewardsPopup
{
public:
    virtual ~IRewardsPopup() = default;
    // Whether the previews are shown; `closeCallback` then runs once the pop-up has closed.
    virtual bool Display(const RewardPreviewList& previews, SimpleCallback closeCallback) = 0;
};

} // namespace Orchardine
