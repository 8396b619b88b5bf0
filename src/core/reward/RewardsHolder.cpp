/*
 * Joins a shared reward set to the holder's views and its page. InitializeComponents binds views
 * to rewards and subscribes to the set; each grant then comes back through OnRewardReceived,
 * passes the pop-up if one is shown, and ends in FinishGrant. Separately, a dirty flag asks for a
 * check that hides the holder once a reward can no longer be granted.
 */
#include "core/reward/RewardsHolder.h"

#include "core/reward/RewardsMap.h"
#include "core/reward/RewardsPopup.h"
#include "core/ui/UIPage.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/WeakRef.h"

namespace Orchardine
{

void RewardsHolder::Init(UIPage& page)
{
    isPageActive = page.IsPageDisplayed();
}

void RewardsHolder::OnPageStateChanged(bool state)
{
    isPageActive = state;
    if (isInitialized && isPageActive) ApplyDisableState();
    // A shown page has just been checked, so a pending request is settled. Requests made while the
    // page is hidden wait for this call, as Update skips hidden pages.
    isDirty = false;
}

void RewardsHolder::Update()
{
    if (!isInitialized || !isPageActive || !isDirty) return;
    ApplyDisableState();
    isDirty = false;
}

bool RewardsHolder::InitializeComponents()
{
    if (isInitialized) return true;
    if (!rewardSet)
    {
        Platform::Log::Error("Rewards Set isn't linked!");
        return false;
    }
    // Must be set before ApplyDisableState below, because CheckDisableState reports false until
    // then.
    isInitialized = true;
    viewsLookup.clear();
    // Views are keyed by their dynamic type; of two views with the same type, the later one is
    // bound.
    for (const auto& view : rewardsView)
        if (view) viewsLookup.insert_or_assign(std::type_index(typeid(*view)), view.get());
    for (const auto& reward : rewardSet->Rewards())
    {
        if (!reward) continue;
        std::optional<std::type_index> viewType = RewardsMap::GetView(std::type_index(typeid(*reward)));
        // A reward without a registered view type, or whose view this holder lacks, is still
        // granted with the set but not shown.
        if (!viewType) continue;
        if (RewardView* view = GetView(*viewType)) view->Init(reward.get(), this);
    }
    ApplyDisableState();
    rewardReceivedSubscription = rewardSet->RewardReceived.Subscribe([this] { OnRewardReceived(); });
    return true;
}

RewardView* RewardsHolder::GetView(std::type_index type) const
{
    auto it = viewsLookup.find(type);
    return it == viewsLookup.end() ? nullptr : it->second;
}

bool RewardsHolder::CheckDisableState() const
{
    if (!isInitialized || !rewardSet || rewardSet->Rewards().empty()) return false;
    for (const auto& reward : rewardSet->Rewards())
        if (reward && reward->CheckDisableState()) return true;
    return false;
}

void RewardsHolder::ApplyDisableState()
{
    if (CheckDisableState()) GetGameObject().SetActive(false);
}

void RewardsHolder::OnRewardReceived()
{
    if (!isInitialized) return;
    if (showPopup)
    {
        Platform::WeakRef<RewardsHolder> self(this);
        auto afterPopup = [self]
        {
            if (RewardsHolder* holder = self.Get()) holder->FinishGrant();
        };
        // When the pop-up takes the previews, the grant finishes on its close; otherwise it
        // finishes right below.
        if (RewardsPopup::Display(rewardSet->GetPreviews(), afterPopup)) return;
    }
    FinishGrant();
}

void RewardsHolder::FinishGrant()
{
    rewardReceived.Invoke();
    for (const auto& view : rewardsView)
        if (view) view->OnPurchased();
}

void RewardsHolder::OnDestroy()
{
    for (const auto& view : rewardsView)
        if (view) view->OnHolderDestroyed();
    // Zero stands for "not subscribed". The set can outlive this holder, and its listener captured
    // `this`.
    if (rewardSet && rewardReceivedSubscription != 0)
        rewardSet->RewardReceived.Unsubscribe(rewardReceivedSubscription);
    rewardReceivedSubscription = 0;
}

} // namespace Orchardine
