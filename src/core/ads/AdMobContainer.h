/*
 * Holds the settings of one advertising network as plain data with defaults: its identifiers, its
 * banner shape and place, and its app-open options. AdsManager::Init looks a record up by provider
 * name and asks it for a handler; the null answer here makes Init log an error and stop, so
 * choosing this record leaves the manager present but without a provider.
 */
#pragma once

#include "core/ads/AdProviderHandler.h"
#include "core/ads/AdsProviderContainer.h"
#include "core/ads/BannerPosition.h"
#include "core/ads/PlatformAdId.h"

#include <cstdint>

namespace Orchardine
{

// The AdMob network's record. This build carries no AdMob kit, so it makes no handler. The unit
// identifiers default to the network's published test units.
class AdMobContainer : public AdsProviderContainer
{
public:
    static constexpr const char* PROVIDER_NAME = "AdMob";

    enum class BannerPlacementType : std::int32_t
    {
        Banner = 0,
        MediumRectangle = 1,
        IABBanner = 2,
        Leaderboard = 3
    };

    // An app identifier joins its two numbers with ~ and a unit identifier with /; one cannot
    // stand in for the other.
    PlatformAdId appId{"ca-app-pub-3940256099942544~3347511713", "ca-app-pub-3940256099942544~1458002511"};
    PlatformAdId bannerId{"ca-app-pub-3940256099942544/6300978111", "ca-app-pub-3940256099942544/2934735716"};
    PlatformAdId interstitialId{"ca-app-pub-3940256099942544/1033173712",
                                "ca-app-pub-3940256099942544/4411468910"};
    PlatformAdId rewardedVideoId{"ca-app-pub-3940256099942544/5224354917",
                                 "ca-app-pub-3940256099942544/1712485313"};
    PlatformAdId appOpenId{"ca-app-pub-3940256099942544/9257395921",
                           "ca-app-pub-3940256099942544/5575463023"};
    bool useAppOpenAd = false;
    std::int32_t appOpenAdExpirationHoursTime = 4;
    BannerPlacementType bannerType = BannerPlacementType::Banner;
    BannerPosition bannerPosition = BannerPosition::Bottom;

    std::string ProviderName() const override { return PROVIDER_NAME; }
    std::unique_ptr<AdProviderHandler> CreateHandler() const override { return nullptr; }
};

} // namespace Orchardine
