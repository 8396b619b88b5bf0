#pragma once

#include "core/ads/AdProviderHandler.h"
#include "platform/core/WeakRef.h"

namespace Orchardine
{

class AdDummyController;

// The test provider: every ad is at hand at once and shows as a plain test screen (AdDummyController);
// its buttons deliver the results. Loaded ads stay loaded.
class AdDummyHandler : public AdProviderHandler
{
public:
    static constexpr float BANNER_HEIGHT = 50.0f;

    ~AdDummyHandler() override;

    std::string ProviderName() const override;
    // Builds the test canvas and answers true at once.
    void InitProviderAsync(SimpleBoolCallback onInitialized) override;

    void ShowBanner() override;
    void HideBanner() override;
    void DestroyBanner() override;

    void RequestInterstitial() override;
    void ShowInterstitial(AdvertisementCallback callback) override;
    bool IsInterstitialLoaded() const override { return isInterstitialLoaded; }

    void RequestRewardedVideo() override;
    void ShowRewardedVideo(AdvertisementCallback callback) override;
    bool IsRewardedVideoLoaded() const override { return isRewardVideoLoaded; }

private:
    // Hides the banner (it is never destroyed) after logging `operation`.
    void CloseBanner(const char* operation);
    // Shows the interstitial's or the rewarded video's screen (its callback is not used: the screen's
    // buttons report the result).
    void ShowScreen(const char* operation, bool loaded, AdType type);
    const char* ControllerState() const;

    Platform::WeakRef<AdDummyController> dummyController;
    bool isInterstitialLoaded = false;
    bool isRewardVideoLoaded = false;
};

} // namespace Orchardine
