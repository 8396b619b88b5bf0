#pragma once

namespace Orchardine
{

class IRewardHolder;
class Reward;

// Shows what one reward gives, inside a holder. The holder binds a view to the reward of the view's
// type (see RewardsMap) when it initialises, and tells it when the holder's set was granted.
class RewardView
{
public:
    virtual ~RewardView() = default;

    // Binds the view and fills it (OnInitialized).
    void Init(Reward* reward, IRewardHolder* holder);
    Reward* GetReward() const { return reward; }
    // Asks the holder to re-check its rewards' availability.
    void MarkAsDirty();

    // Fills the view from `reward`.
    virtual void OnInitialized() = 0;
    // After the holder's set was granted.
    virtual void OnPurchased() {}
    virtual void OnHolderDestroyed() {}
    // An authoring aid that pre-fills the view's fields from a reward; the base only warns.
    virtual void Populate(const Reward& reward);

protected:
    Reward* reward = nullptr;
    IRewardHolder* holder = nullptr;
};

} // namespace Orchardine
