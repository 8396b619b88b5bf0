/*
 * Turns authored reward lists into typed reward objects. One table maps a type name to the
 * function that reads its fields; ReadAsset looks up each entry's "type" in it, and RewardTypes
 * and the error text list the same names, so a new entry in the table is enough for all three.
 * Malformed input is reported through the AssetReader at the element concerned.
 */
#include "game/rewards/RewardsSetAsset.h"

#include "core/assets/AssetLoader.h"
#include "core/assets/AssetReader.h"
#include "modules/currency/CurrencyReward.h"
#include "modules/lives/LivesInfiniteModeReward.h"
#include "modules/lives/LivesMaxLivesReward.h"
#include "modules/lives/LivesReward.h"
#include "modules/power_ups/PUReward.h"

#include <functional>
#include <utility>

namespace Orchardine
{
namespace
{
using RewardReader = std::function<std::unique_ptr<Reward>(const AssetReader&)>;

// Built on the first call and kept for the whole run, so ReadAsset may hold a pointer to an
// element after its search loop. A vector keeps the names in the order written here.
const std::vector<std::pair<std::string, RewardReader>>& Readers()
{
    static const std::vector<std::pair<std::string, RewardReader>> readers = {
        {"CurrencyReward",
         [](const AssetReader& in)
         {
             auto reward = std::make_unique<CurrencyReward>();
             in.Field("currencies", reward->currencies);
             in.Field("analyticsSource", reward->analyticsSource, std::string());
             return reward;
         }},
        {"LivesReward",
         [](const AssetReader& in)
         {
             auto reward = std::make_unique<LivesReward>();
             in.Field("livesAmount", reward->livesAmount, 1);
             return reward;
         }},
        {"LivesMaxLivesReward",
         [](const AssetReader& in)
         {
             auto reward = std::make_unique<LivesMaxLivesReward>();
             in.Field("maxLivesAmount", reward->maxLivesAmount, 5);
             return reward;
         }},
        {"LivesInfiniteModeReward",
         [](const AssetReader& in)
         {
             auto reward = std::make_unique<LivesInfiniteModeReward>();
             in.Field("durationInMinutes", reward->durationInMinutes, 60.0f);
             // Written as a negated comparison so that NaN fails along with zero and negative
             // durations.
             if (!(reward->durationInMinutes > 0))
                 in.Member("durationInMinutes").Fail("a duration is positive");
             return reward;
         }},
        {"PUReward",
         [](const AssetReader& in)
         {
             auto reward = std::make_unique<PUReward>();
             AssetReader list = in.Member("powerUps");
             for (std::size_t i = 0; i < list.Size(); ++i)
             {
                 AssetReader entry = list.Element(i);
                 entry.ExpectObject();
                 PUReward::PUData data;
                 entry.Member("powerUpType").Read(data.powerUpType);
                 entry.Field("amount", data.amount);
                 if (data.amount < 1) entry.Member("amount").Fail("a reward grants at least one");
                 // The check is given no list of names, so it comes after the reads of this
                 // entry's fields.
                 entry.RejectUnknownFields();
                 reward->powerUps.push_back(data);
             }
             return reward;
         }},
    };
    return readers;
}
} // namespace

std::vector<std::string> RewardsSetAsset::RewardTypes()
{
    std::vector<std::string> names;
    for (const auto& [name, reader] : Readers())
        names.push_back(name);
    return names;
}

std::shared_ptr<RewardsSet> RewardsSetAsset::Load(const std::filesystem::path& relative)
{
    return std::make_shared<RewardsSet>(AssetLoader::Load<RewardsSet>(relative));
}

void ReadAsset(const AssetReader& in, RewardsSet& out)
{
    in.ExpectObject();
    in.Field("notes", out.notes, std::string());
    AssetReader list = in.Member("rewards");
    // Reading into a set that already holds rewards replaces them instead of appending.
    out.rewards.clear();
    for (std::size_t i = 0; i < list.Size(); ++i)
    {
        AssetReader slot = list.Element(i);
        if (slot.Node().is_null())
        {
            // An empty slot keeps its place, so the indices of later rewards do not shift: [A,
            // null, B] gives three entries with B at index 2. Users of the set must expect null
            // pointers.
            out.rewards.push_back(nullptr);
            continue;
        }
        slot.ExpectObject();
        AssetReader typeField = slot.Member("type");
        const RewardReader* reader = nullptr;
        for (const auto& [name, candidate] : Readers())
            if (name == typeField.String()) reader = &candidate;
        if (!reader)
        {
            // The separator goes before each name but the first, giving "CurrencyReward,
            // LivesReward, ...".
            std::string known;
            for (const std::string& name : RewardsSetAsset::RewardTypes())
                known += (known.empty() ? "" : ", ") + name;
            // Fail must not return: the reader dereferenced below is null on this path.
            typeField.Fail("unknown reward type \"" + typeField.String() + "\" (known types: " + known + ")");
        }
        out.rewards.push_back((*reader)(slot));
        // Runs after the type's own reader, when both "type" and the fields of that type have been
        // asked for.
        slot.RejectUnknownFields();
    }
}

} // namespace Orchardine
