/*
 * Holds the values ReadLevelPlay takes from a record whose provider is "LevelPlay", with empty
 * identifiers, a Bottom position and a Banner type until the file says otherwise.
 */
#pragma once

#include "core/ads/AdProviderHandler.h"
#include "core/ads/AdsProviderContainer.h"
#include "core/ads/BannerPosition.h"
#include "core/ads/PlatformAdId.h"

#include <cstdint>

namespace Orchardine
{

// The LevelPlay network's record. This build carries no LevelPlay kit, so it makes no handler.
class LevelPlayContainer : public AdsProviderContainer
{
public:
    static constexpr const char* PROVIDER_NAME = "LevelPlay";

    // The settings file gives these by name through the table in ReadLevelPlay, so a new value
    // needs an entry there.
    enum class BannerPlacementType : std::int32_t
    {
        Banner = 0,
        Large = 1,
        Rectangle = 2,
        Leaderboard = 3
    };

    PlatformAdId appKey;
    PlatformAdId bannerId;
    PlatformAdId interstitialId;
    PlatformAdId rewardedVideoId;
    BannerPosition bannerPosition = BannerPosition::Bottom;
    BannerPlacementType bannerType = BannerPlacementType::Banner;

    std::string ProviderName() const override { return PROVIDER_NAME; }
    std::unique_ptr<AdProviderHandler> CreateHandler() const override { return nullptr; }
};

} // namespace Orchardine
