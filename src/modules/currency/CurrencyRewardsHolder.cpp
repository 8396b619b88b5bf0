#include "modules/currency/CurrencyRewardsHolder.h"

#include "core/save/SaveController.h"
#include "modules/currency/UICurrencyButton.h"
#include "platform/core/GameObject.h"

namespace Orchardine
{

void CurrencyRewardsHolder::OnEnable()
{
    if (firstEnableDone) return;
    firstEnableDone = true;
    InitializeComponents();
    save = SaveController::GetSaveObject<SimpleBoolSave>(SAVE_PREFIX + rewardID);
    if (!save) save = std::make_shared<SimpleBoolSave>(); // no store: this run only
    if (disableAfterPurchase && save->value)
    {
        GetGameObject().SetActive(false);
        return;
    }
    if (UICurrencyButton* buy = currencyButton.Get())
    {
        buy->Init(price.amount, price.currencyType);
        buy->Purchased.Subscribe([this] { OnPurchased(); });
    }
}

void CurrencyRewardsHolder::OnPurchased()
{
    if (rewardSet) rewardSet->ApplyReward();
    save->value = true;
    if (disableAfterPurchase) GetGameObject().SetActive(false);
    SaveController::MarkAsSaveIsRequired();
}

} // namespace Orchardine
