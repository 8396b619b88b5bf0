/*
 * Gives views their shared base behaviour: binding to a reward and holder, and passing re-check
 * requests back to that holder.
 */
#include "core/reward/RewardView.h"

#include "core/reward/IRewardHolder.h"
#include "core/reward/Reward.h"
#include "core/ui/TypeName.h"
#include "platform/core/Log.h"

#include <typeindex>

namespace Orchardine
{

void RewardView::Init(Reward* boundReward, IRewardHolder* owner)
{
    reward = boundReward;
    holder = owner;
    // Comes last because overrides may already read `reward` and `holder`.
    OnInitialized();
}

void RewardView::MarkAsDirty()
{
    // A view that was not bound has no holder to ask.
    if (holder) holder->MarkAsDirty();
}

void RewardView::Populate(const Reward& /*reward*/)
{
    Platform::Log::Warning(
        "[" + TypeName(std::type_index(typeid(*this))) +
        "] Populate() is not overridden. View fields will not be pre-filled by the editor.");
}

} // namespace Orchardine
