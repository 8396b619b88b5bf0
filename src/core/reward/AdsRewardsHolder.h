#pragma once

#include "core/reward/RewardsHolder.h"
#include "core/save/SimpleSave.h"
#include "platform/core/WeakRef.h"

#include <memory>
#include <string>

namespace Orchardine
{
namespace Platform
{
class Button;
}

// Grants its set when the player watched a rewarded video to the end; with
// `disableAfterPurchase` it hides for good after the first grant (record "CurrencyProduct_" + id).
class AdsRewardsHolder : public RewardsHolder
{
public:
    static constexpr const char* SAVE_PREFIX = "CurrencyProduct_";

    std::string rewardID;
    Platform::WeakRef<Platform::Button> adsButton;
    bool disableAfterPurchase = false;
    std::string analyticsEvent = "Default";

protected:
    void OnEnable() override;

private:
    void OnAdsButtonClicked();
    void OnVideoWatched(bool watched);

    std::shared_ptr<SimpleBoolSave> save;
    bool firstEnableDone = false;
};

} // namespace Orchardine
