#pragma once

#include "core/reward/ProductRewardsHolder.h"
#include "platform/core/WeakRef.h"

#include <string>

namespace Orchardine
{
namespace Platform
{
class Button;
}

// Grants its set when the player watched a rewarded video to the end.
class AdsRewardsHolder : public ProductRewardsHolder
{
public:
    Platform::WeakRef<Platform::Button> adsButton;
    std::string analyticsEvent = "Default";

protected:
    void OnEnable() override;

private:
    void OnAdsButtonClicked();

    bool firstEnableDone = false;
};

} // namespace Orchardine
