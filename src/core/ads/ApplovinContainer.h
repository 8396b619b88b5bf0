/*
 * Holds the values ReadApplovin takes from a record whose provider is "Applovin"; they can be read
 * and kept though no handler comes of them.
 */
#pragma once

#include "core/ads/AdProviderHandler.h"
#include "core/ads/AdsProviderContainer.h"
#include "core/ads/PlatformAdId.h"
#include "platform/core/Color.h"

#include <cstdint>

namespace Orchardine
{

// The AppLovin network's record. This build carries no AppLovin kit, so it makes no handler.
class ApplovinContainer : public AdsProviderContainer
{
public:
    static constexpr const char* PROVIDER_NAME = "Applovin";

    // Numbered apart from BannerPosition: 0 is TopLeft here but Bottom there, so a value must not
    // be cast from one to the other.
    enum class BannerPositionAL : std::int32_t
    {
        TopLeft = 0,
        TopCenter = 1,
        TopRight = 2,
        Centered = 3,
        CenterLeft = 4,
        CenterRight = 5,
        BottomLeft = 6,
        BottomCenter = 7,
        BottomRight = 8
    };

    PlatformAdId bannerId;
    PlatformAdId interstitialId;
    PlatformAdId rewardedVideoId;
    BannerPositionAL bannerPosition = BannerPositionAL::BottomCenter;
    bool useAdaptiveBanner = false;
    Platform::Color bannerBackgroundColor = Platform::Color::Black();

    std::string ProviderName() const override { return PROVIDER_NAME; }
    std::unique_ptr<AdProviderHandler> CreateHandler() const override { return nullptr; }
};

} // namespace Orchardine
