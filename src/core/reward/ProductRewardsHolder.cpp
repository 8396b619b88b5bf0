/*
 * Ties a grant to a stored flag: the flag is read when the holder starts and written after the set
 * is applied.
 */
#include "core/reward/ProductRewardsHolder.h"

#include "core/save/SaveController.h"
#include "platform/core/GameObject.h"

namespace Orchardine
{

bool ProductRewardsHolder::InitializeProduct()
{
    InitializeComponents();
    save = SaveController::GetSaveObject<SimpleBoolSave>(SAVE_PREFIX + rewardID);
    if (!save) save = std::make_shared<SimpleBoolSave>(); // no store: this run only
    if (disableAfterPurchase && save->value)
    {
        GetGameObject().SetActive(false);
        return false;
    }
    return true;
}

// InitializeProduct must have run first, since it sets `save`, which is written here without a
// null check.
void ProductRewardsHolder::GrantProduct()
{
    if (rewardSet) rewardSet->ApplyReward();
    save->value = true;
    if (disableAfterPurchase) GetGameObject().SetActive(false);
    SaveController::MarkAsSaveIsRequired();
}

} // namespace Orchardine
