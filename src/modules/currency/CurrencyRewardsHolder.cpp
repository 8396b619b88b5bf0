/*
 * Connects a buy button to the product's grant, once, on the first enable.
 */
#include "modules/currency/CurrencyRewardsHolder.h"

#include "modules/currency/UICurrencyButton.h"

namespace Orchardine
{

void CurrencyRewardsHolder::OnEnable()
{
    if (firstEnableDone) return;
    // Set before InitializeProduct, so a failed attempt isn't repeated and a later enable can't
    // subscribe a second grant.
    firstEnableDone = true;
    if (!InitializeProduct()) return;
    if (UICurrencyButton* buy = currencyButton.Get())
    {
        buy->Init(price.amount, price.currencyType);
        buy->Purchased.Subscribe([this] { GrantProduct(); });
    }
}

} // namespace Orchardine
