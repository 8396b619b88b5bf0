#pragma once

#include "core/reward/RewardsHolder.h"
#include "core/save/SimpleSave.h"
#include "modules/currency/CurrencyAmount.h"
#include "platform/core/WeakRef.h"

#include <memory>
#include <string>

namespace Orchardine
{

class UICurrencyButton;

// Sells its set for a price through a buy button; with `disableAfterPurchase` it hides for good
// after the first purchase (record "CurrencyProduct_" + id).
class CurrencyRewardsHolder : public RewardsHolder
{
public:
    static constexpr const char* SAVE_PREFIX = "CurrencyProduct_";

    std::string rewardID;
    Platform::WeakRef<UICurrencyButton> currencyButton;
    CurrencyAmount price;
    bool disableAfterPurchase = false;

protected:
    void OnEnable() override;

private:
    void OnPurchased();

    std::shared_ptr<SimpleBoolSave> save;
    bool firstEnableDone = false;
};

} // namespace Orchardine
