#pragma once

#include "core/reward/Reward.h"
#include "modules/currency/CurrencyAmount.h"

#include <string>
#include <vector>

namespace Orchardine
{

// Grants amounts of currencies.
class CurrencyReward : public Reward
{
public:
    std::vector<CurrencyAmount> currencies;
    std::string analyticsSource;

    CurrencyReward() = default;
    CurrencyReward(std::vector<CurrencyAmount> currencies, std::string analyticsSource)
        : currencies(std::move(currencies)), analyticsSource(std::move(analyticsSource))
    {
    }

    const std::vector<CurrencyAmount>& Currencies() const { return currencies; }

    // Adds each amount, in order.
    void ApplyReward() override;
    // One preview per amount: the currency's preview settings, else its icon and formatted amount.
    RewardPreviewList GetRewardPreviews() const override;
    // The amount of the first entry of that type, else 0.
    int GetAmount(CurrencyType currencyType) const;
};

} // namespace Orchardine
