/*
 * Pairs five reward types with their views through template arguments, so a misspelt type fails to
 * compile. The same five types have readers in RewardsSetAsset.cpp, so a new type that should also
 * come from authored sets needs an entry in both tables.
 */
#include "game/rewards/GeneratedRewardsMap.h"

#include "core/reward/RewardsMap.h"
#include "modules/currency/CurrencyReward.h"
#include "modules/currency/CurrencyRewardView.h"
#include "modules/lives/LivesInfiniteModeReward.h"
#include "modules/lives/LivesInfiniteModeRewardView.h"
#include "modules/lives/LivesMaxLivesReward.h"
#include "modules/lives/LivesMaxLivesRewardView.h"
#include "modules/lives/LivesReward.h"
#include "modules/lives/LivesRewardView.h"
#include "modules/power_ups/PUReward.h"
#include "modules/power_ups/PURewardView.h"

namespace Orchardine
{

void GeneratedRewardsMap::Register()
{
    RewardsMap::Register<CurrencyReward, CurrencyRewardView>();
    RewardsMap::Register<LivesInfiniteModeReward, LivesInfiniteModeRewardView>();
    RewardsMap::Register<LivesMaxLivesReward, LivesMaxLivesRewardView>();
    RewardsMap::Register<LivesReward, LivesRewardView>();
    RewardsMap::Register<PUReward, PURewardView>();
}

} // namespace Orchardine
