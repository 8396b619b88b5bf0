#pragma once

#include "core/reward/IRewardPreview.h"
#include "modules/lives/LivesData.h"

#include <string>

namespace Orchardine
{

// The one preview of a lives reward: the lives icon, the reward's text, sorting order 0 and the
// reward's custom element from the LivesData (none without the lives system).
class LivesRewardPreview
{
public:
    static constexpr int PREVIEW_SORTING_ORDER = 0;

    static RewardPreviewList Make(std::string text, Platform::ObjectTemplate LivesData::*customTemplate);
};

} // namespace Orchardine
