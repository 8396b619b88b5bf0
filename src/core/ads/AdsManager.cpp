#include "core/ads/AdsManager.h"

#include "platform/core/Log.h"

namespace Orchardine
{

bool AdsManager::CheckInstance()
{
    if (instance) return true;
    Platform::Log::Warning("[AdsManager]: Mobile monetization is disabled!");
    return false;
}

void AdsManager::TryToLoadFirstAds()
{
    if (!CheckInstance()) return;
}

void AdsManager::ShowInterstitial(SimpleBoolCallback onCompleted, const std::string& /*placement*/,
                                  bool /*ignoreConditions*/)
{
    if (!CheckInstance())
    {
        if (onCompleted) onCompleted(false);
        return;
    }
}

void AdsManager::ShowRewardBasedVideo(SimpleBoolCallback onCompleted, const std::string& /*placement*/,
                                      bool /*showErrorMessage*/)
{
    if (!CheckInstance())
    {
        if (onCompleted) onCompleted(false);
        return;
    }
}

void AdsManager::EnableBanner()
{
    if (!CheckInstance()) return;
}

void AdsManager::DisableBanner()
{
    if (!CheckInstance()) return;
}

} // namespace Orchardine
