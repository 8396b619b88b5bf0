#pragma once

#include <map>
#include <optional>
#include <typeindex>

namespace Orchardine
{

// Which view type shows which reward type; filled once before the first scene loads (the game's
// registration table) and never emptied.
class RewardsMap
{
public:
    // Sets the view of `rewardType`; a later registration of the same reward type replaces it.
    static void Register(std::type_index rewardType, std::type_index viewType);
    template <class RewardType, class ViewType> static void Register()
    {
        Register(std::type_index(typeid(RewardType)), std::type_index(typeid(ViewType)));
    }
    static std::optional<std::type_index> GetView(std::type_index rewardType);

private:
    static std::map<std::type_index, std::type_index>& Map();
};

} // namespace Orchardine
