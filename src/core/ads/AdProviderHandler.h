#pragma once

#include "core/ads/AdType.h"
#include "core/ads/AdsCallbacks.h"
#include "core/runtime/Callbacks.h"

#include <memory>
#include <string>

namespace Orchardine
{

class AdsSettings;

// One ad network's kit behind the operations the advertising manager needs. A handler reports back
// through AdsManager: results through ExecuteInterstitialCallback and ExecuteRewardVideoCallback
// (safe from any thread), loads, displays and closes through the OnProvider... operations, and
// load failures through HandleAdLoadFailure with its two retry counters (reset to
// RETRY_ATTEMPT_DEFAULT_VALUE after a successful load, at the handler's discretion).
class AdProviderHandler
{
public:
    static constexpr int RETRY_ATTEMPT_DEFAULT_VALUE = 1;
    static constexpr int MAX_RETRY_ATTEMPTS = 5;

    virtual ~AdProviderHandler() = default;

    virtual std::string ProviderName() const = 0;
    // Starts the network's kit and calls `onInitialized` once, on the main loop, with whether it
    // started.
    virtual void InitProviderAsync(SimpleBoolCallback onInitialized) = 0;

    // Banner
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual void DestroyBanner() = 0;

    // Interstitial
    virtual void RequestInterstitial() = 0;
    virtual void ShowInterstitial(AdvertisementCallback callback) = 0;
    virtual bool IsInterstitialLoaded() const = 0;

    // Rewarded video
    virtual void RequestRewardedVideo() = 0;
    virtual void ShowRewardedVideo(AdvertisementCallback callback) = 0;
    virtual bool IsRewardedVideoLoaded() const = 0;

    void LinkSettings(std::shared_ptr<const AdsSettings> settings) { adsSettings = std::move(settings); }
    bool IsInitialized() const { return isInitialized; }

    // Answers true at once when already initialised; otherwise starts the kit and, once it has
    // started, marks the handler initialised and reports it to the manager (AdProviderInitialized).
    void InitAsync(SimpleBoolCallback onCompleted);

    // A failed load: logs it, counts the attempt and, up to MAX_RETRY_ATTEMPTS, runs `retryAction`
    // after 2 ^ attempt seconds of real time; then gives up with an error.
    static void HandleAdLoadFailure(AdType adType, const std::string& error, int& retryAttempt,
                                    SimpleCallback retryAction);

protected:
    int interstitialRetryAttempt = RETRY_ATTEMPT_DEFAULT_VALUE;
    int rewardedRetryAttempt = RETRY_ATTEMPT_DEFAULT_VALUE;
    std::shared_ptr<const AdsSettings> adsSettings;

private:
    bool isInitialized = false;
};

} // namespace Orchardine
