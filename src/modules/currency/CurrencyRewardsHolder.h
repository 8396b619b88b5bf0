#pragma once

#include "core/reward/ProductRewardsHolder.h"
#include "modules/currency/CurrencyAmount.h"
#include "platform/core/WeakRef.h"

namespace Orchardine
{

class UICurrencyButton;

// Sells its set for a price through a buy button (which takes the price).
class CurrencyRewardsHolder : public ProductRewardsHolder
{
public:
    Platform::WeakRef<UICurrencyButton> currencyButton;
    CurrencyAmount price;

protected:
    void OnEnable() override;

private:
    bool firstEnableDone = false;
};

} // namespace Orchardine
