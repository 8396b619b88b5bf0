/*
 * Pays out a list of currency amounts through CurrencyController and describes them for display.
 */
#include "modules/currency/CurrencyReward.h"

#include "core/reward/RewardPreview.h"
#include "modules/currency/CurrencyController.h"
#include "modules/currency/CurrencyHelper.h"
#include "modules/currency/CurrencyRewardPreviewSettings.h"

namespace Orchardine
{

void CurrencyReward::ApplyReward()
{
    for (const CurrencyAmount& entry : currencies)
        CurrencyController::Add(entry.currencyType, entry.amount, analyticsSource);
}

RewardPreviewList CurrencyReward::GetRewardPreviews() const
{
    RewardPreviewList previews;
    for (const CurrencyAmount& entry : currencies)
    {
        Currency* currency = CurrencyController::GetCurrency(entry.currencyType);
        // Without preview settings, or without the currency itself, a plain preview is built, in
        // the latter case with no icon. The list therefore keeps one preview per entry, in the
        // same order.
        if (currency && currency->PreviewSettings())
            previews.push_back(currency->PreviewSettings()->GetPreview(entry));
        else
            previews.push_back(std::make_shared<RewardPreview>(
                currency ? currency->Icon() : nullptr, CurrencyHelper::Format(entry.amount),
                CurrencyRewardPreviewSettings::DEFAULT_SORING_ORDER));
    }
    return previews;
}

int CurrencyReward::GetAmount(CurrencyType currencyType) const
{
    for (const CurrencyAmount& entry : currencies)
        if (entry.currencyType == currencyType) return entry.amount;
    return 0;
}

} // namespace Orchardine
