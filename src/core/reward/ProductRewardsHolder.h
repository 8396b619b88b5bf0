#pragma once

#include "core/reward/RewardsHolder.h"
#include "core/save/SimpleSave.h"

#include <memory>
#include <string>

namespace Orchardine
{

// A holder whose grant is a product the player gets once paid for (coins, a watched video): the
// grant is recorded under "CurrencyProduct_" + `rewardID`, and with `disableAfterPurchase` the
// holder hides for good once it was granted.
class ProductRewardsHolder : public RewardsHolder
{
public:
    static constexpr const char* SAVE_PREFIX = "CurrencyProduct_";

    std::string rewardID;
    bool disableAfterPurchase = false;

protected:
    // Binds the holder and loads its record; false when the product was granted before and the
    // holder hid itself.
    bool InitializeProduct();
    // Grants the set, records it, hides the holder when it sells once, and marks the save.
    void GrantProduct();

private:
    std::shared_ptr<SimpleBoolSave> save;
};

} // namespace Orchardine
