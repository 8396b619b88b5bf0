/*
 * Looks up view types by exact reward type, so a derived reward needs its own entry.
 */
#include "core/reward/RewardsMap.h"

namespace Orchardine
{

std::map<std::type_index, std::type_index>& RewardsMap::Map()
{
    // Built on the first call, so registrations work even during static initialisation.
    static std::map<std::type_index, std::type_index> map;
    return map;
}

void RewardsMap::Register(std::type_index rewardType, std::type_index viewType)
{
    Map().insert_or_assign(rewardType, viewType);
}

std::optional<std::type_index> RewardsMap::GetView(std::type_index rewardType)
{
    auto it = Map().find(rewardType);
    if (it == Map().end()) return std::nullopt;
    return it->second;
}

} // namespace Orchardine
