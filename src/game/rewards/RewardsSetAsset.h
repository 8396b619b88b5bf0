#pragma once

#include "core/reward/RewardsSet.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Orchardine
{

class AssetReader;

// Reads authored reward sets: {"notes": "...", "rewards": [{"type": "CurrencyReward", ...}, ...]},
// each reward with its type's name and fields; null is an empty slot.
class RewardsSetAsset
{
public:
    static std::shared_ptr<RewardsSet> Load(const std::filesystem::path& relative);
    // The reward type names a set may use.
    static std::vector<std::string> RewardTypes();
};

void ReadAsset(const AssetReader& in, RewardsSet& out);

} // namespace Orchardine
