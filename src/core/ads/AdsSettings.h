#pragma once

#include "core/ads/AdsProviderContainer.h"

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace Orchardine
{

class AssetReader;

// The advertising settings (assets/ads/AdsSettings.json): which provider to use, which kinds of ad
// are wanted, the interstitial pacing, the loading panel, one record per provider and the privacy and
// terms links. The defaults are those of a new settings asset.
class AdsSettings
{
public:
    static constexpr const char* ASSET_PATH = "ads/AdsSettings.json";
    static constexpr const char* DEFAULT_LOADING_MESSAGE = "Ad is loading..";

    std::string activeProvider = "Dummy";
    bool debugMode = false;
    std::vector<std::string> testDevices;
    bool loadAdsOnStart = true;
    bool bannerEnabled = true;
    bool interstitialEnabled = true;
    bool rewardedVideoEnabled = true;
    float interstitialFirstStartDelay = 40.0f; // seconds of game time, on the very first launch
    float interstitialStartDelay = 40.0f;      // the same on every later launch
    float interstitialShowingDelay = 30.0f;    // from one full-screen ad to the next interstitial
    float loadingAdDuration = 0.0f;            // real seconds of the loading panel; none at 0
    std::string loadingMessage = DEFAULT_LOADING_MESSAGE;
    std::vector<std::unique_ptr<AdsProviderContainer>> providerContainers;
    std::string privacyLink;
    std::string termsOfUseLink;

    const std::string& ActiveProvider() const { return activeProvider; }
    bool DebugMode() const { return debugMode; }
    const std::vector<std::string>& TestDevices() const { return testDevices; }
    bool LoadAdsOnStart() const { return loadAdsOnStart; }
    bool BannerEnabled() const { return bannerEnabled; }
    bool InterstitialEnabled() const { return interstitialEnabled; }
    bool RewardedVideoEnabled() const { return rewardedVideoEnabled; }
    float InterstitialFirstStartDelay() const { return interstitialFirstStartDelay; }
    float InterstitialStartDelay() const { return interstitialStartDelay; }
    float InterstitialShowingDelay() const { return interstitialShowingDelay; }
    float LoadingAdDuration() const { return loadingAdDuration; }
    const std::string& LoadingMessage() const { return loadingMessage; }
    const std::string& PrivacyLink() const { return privacyLink; }
    const std::string& TermsOfUseLink() const { return termsOfUseLink; }

    // The first record whose provider name is exactly `providerName`, or none.
    const AdsProviderContainer* GetContainer(const std::string& providerName) const;
    // The first record of type T (or derived from it), or none.
    template <class T> const T* GetContainer() const
    {
        for (const auto& container : providerContainers)
            if (auto* found = dynamic_cast<const T*>(container.get())) return found;
        return nullptr;
    }
    // Whether a record of exactly type T exists.
    template <class T> bool HasContainer() const
    {
        for (const auto& container : providerContainers)
            if (container && typeid(*container) == typeid(T)) return true;
        return false;
    }
    void AddContainer(std::unique_ptr<AdsProviderContainer> container);

    void DisableBanner() { bannerEnabled = false; }
    void DisableInterstitial() { interstitialEnabled = false; }
    void DisableRewardedVideo() { rewardedVideoEnabled = false; }
};

// Reads the settings; "providerContainers" is a list of records, each named by its "provider"
// ("Dummy", "AdMob", "Applovin" or "LevelPlay") with that record's fields beside it.
void ReadAsset(const AssetReader& in, AdsSettings& out);
void ReadAsset(const AssetReader& in, std::unique_ptr<AdsProviderContainer>& out);

} // namespace Orchardine
