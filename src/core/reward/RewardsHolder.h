#pragma once

#include "core/reward/IRewardHolder.h"
#include "core/reward/RewardView.h"
#include "core/reward/RewardsSet.h"
#include "core/ui/IUIPageElement.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

#include <map>
#include <memory>
#include <typeindex>
#include <vector>

namespace Orchardine
{

// A page element that grants a reward set when its trigger fires (a purchase, a video, a timer;
// see the derived holders) and shows the set's rewards through its views. Holders sharing a set
// all hear every grant of it: each shows the rewards pop-up (when `showPopup`), then runs its
// `rewardReceived` listeners and its views' OnPurchased.
class RewardsHolder : public Platform::Component, public IUIPageElement, public IRewardHolder
{
public:
    // Authored
    std::shared_ptr<RewardsSet> rewardSet;
    std::vector<std::unique_ptr<RewardView>> rewardsView;
    Platform::Event<> rewardReceived; // after each grant (and after the pop-up closed)
    bool showPopup = true;

    Platform::Event<>& RewardReceived() { return rewardReceived; }
    bool IsInitialized() const { return isInitialized; }

    // IUIPageElement
    void Init(UIPage& page) override;
    void OnPageStateChanged(bool state) override;
    // IRewardHolder
    bool IsDirty() const override { return isDirty; }
    void MarkAsDirty() override { isDirty = true; }

    // The holder's view of that type, or none.
    RewardView* GetView(std::type_index type) const;
    // Initialised, the set has rewards, and one of them can no longer be granted.
    bool CheckDisableState() const;

protected:
    // Binds the views to the set's rewards and listens to the set; once, on the first enable of a
    // derived holder. False (with the error logged) without a set.
    bool InitializeComponents();
    // The holder's page is shown.
    bool IsPageActive() const { return isPageActive; }
    void Update() override;
    void OnDestroy() override;

private:
    void OnRewardReceived();
    void FinishGrant();
    // Hides the holder when a reward reports it can no longer be granted.
    void ApplyDisableState();

    bool isPageActive = false;
    bool isInitialized = false;
    bool isDirty = false;
    std::map<std::type_index, RewardView*> viewsLookup;
    int rewardReceivedSubscription = 0;
};

} // namespace Orchardine
