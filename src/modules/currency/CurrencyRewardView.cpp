/*
 * Fills the icons and amount labels of a currency reward and can launch flying elements after a
 * purchase. Populate rebuilds the list of entries from a reward, OnInitialized walks that list to
 * draw it, and OnPurchased hands the cloud settings to the shared spawner.
 */
#include "modules/currency/CurrencyRewardView.h"

#include "core/runtime/TextFormat.h"
#include "modules/currency/CurrencyController.h"
#include "modules/currency/CurrencyHelper.h"
#include "modules/currency/CurrencyReward.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Orchardine
{

void CurrencyRewardView::OnInitialized()
{
    auto* currencyReward = dynamic_cast<CurrencyReward*>(reward);
    if (!currencyReward) return;
    for (const CurrencyData& entry : currencies)
    {
        if (Platform::Image* image = entry.currencyImage.Get())
            if (Currency* currency = CurrencyController::GetCurrency(entry.currencyType))
                image->SetSprite(currency->Icon());
        Platform::Text* text = entry.amountText.Get();
        if (!text) continue;
        int amount = currencyReward->GetAmount(entry.currencyType);
        // With formatTheNumber off, 25 becomes "25" and the format "x{0}" makes it "x25"; an empty
        // format shows the bare number.
        std::string value = entry.formatTheNumber ? CurrencyHelper::Format(amount) : std::to_string(amount);
        text->SetText(entry.textFormating.empty() ? value : TextFormat::Fill(entry.textFormating, {value}));
    }
}

void CurrencyRewardView::OnPurchased()
{
    // The spawner is a static hook that may be unset, and calling an empty std::function would
    // throw.
    if (!spawnCurrencyCloud || !cloudSpawner) return;
    cloudSpawner(ToString(currencyCloudType), currencyCloudSpawnPoint.Get(), currencyCloudTargetPoint.Get(),
                 cloudElementsAmount);
}

void CurrencyRewardView::Populate(const Reward& source)
{
    const auto* currencyReward = dynamic_cast<const CurrencyReward*>(&source);
    if (!currencyReward) return;
    currencies.clear();
    for (const CurrencyAmount& entry : currencyReward->Currencies())
    {
        // Only the type comes from the reward; the image and text references stay unset.
        CurrencyData data;
        data.currencyType = entry.currencyType;
        currencies.push_back(data);
    }
}

} // namespace Orchardine
