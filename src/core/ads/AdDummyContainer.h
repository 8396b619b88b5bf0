#pragma once

#include "core/ads/AdsProviderContainer.h"
#include "core/ads/BannerPosition.h"

namespace Orchardine
{

// The test provider's record: its handler shows plain test screens on a canvas of its own.
class AdDummyContainer : public AdsProviderContainer
{
public:
    static constexpr const char* PROVIDER_NAME = "Dummy";

    BannerPosition bannerPosition = BannerPosition::Bottom;

    std::string ProviderName() const override { return PROVIDER_NAME; }
    std::unique_ptr<AdProviderHandler> CreateHandler() const override;
};

} // namespace Orchardine
