#pragma once

#include "core/ads/AdSave.h"
#include "core/ads/AdType.h"
#include "core/ads/AdsCallbacks.h"
#include "core/tween/TweenCase.h"
#include "platform/core/Event.h"
#include "platform/core/RoutineScheduler.h"

#include <array>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace Orchardine
{
namespace Platform
{
class Component;
}

class AdProviderHandler;
class AdsSettings;
class MainThreadDispatcher;

// The advertising manager: banners, paced interstitials and rewarded videos from the one provider
// handler the settings name. It is started by the advertising kit's behaviour once the player's
// consent is heard; before that, and after Unload, every show request answers false at once and
// every other operation warns "[AdsManager]: Mobile monetization is disabled!".
//
// Results reach their callbacks on the main loop: a handler reports them from any thread and the
// manager's dispatcher runs them in the next frame.
class AdsManager
{
public:
    static constexpr float DEFAULT_BANNER_HEIGHT = 110.0f;
    static constexpr int INIT_ATTEMPTS_AMOUNT = 30;
    static constexpr double FORCED_AD_DISABLED_FOREVER = -1.0;
    static constexpr const char* FIRST_LAUNCH_PREFS = "FIRST_LAUNCH";
    static constexpr const char* DEFAULT_ANALYTICS_EVENT = "Default";
    static constexpr const char* NETWORK_ERROR_MESSAGE = "Network error. Please try again later";
    static constexpr float NETWORK_ERROR_DURATION = 2.5f;

    ~AdsManager();

    // Start and end
    // Starts the manager with these settings; `host` runs the per-frame delivery of results.
    static void Init(std::shared_ptr<AdsSettings> adsSettings, Platform::Component* host);
    // Forgets the provider, the settings, the pending callbacks, the events and the ad-free record.
    static void Unload();
    static bool IsInitialized() { return instance != nullptr; }

    // Rewarded video and interstitial
    // `callback` hears true only when the video was watched to the reward. An unavailable video
    // answers false and, with `showErrorMessage`, shows NETWORK_ERROR_MESSAGE.
    static void ShowRewardBasedVideo(AdvertisementCallback callback,
                                     const std::string& analyticsEvent = DEFAULT_ANALYTICS_EVENT,
                                     bool showErrorMessage = true);
    // Shows an interstitial when the ad-free switch, the pacing and the InterstitialConditions
    // allow (`ignoreConditions` skips the pacing and the conditions); `callback`, which may be
    // empty, hears false when none is shown.
    static void ShowInterstitial(AdvertisementCallback callback,
                                 const std::string& analyticsEvent = DEFAULT_ANALYTICS_EVENT,
                                 bool ignoreConditions = false);
    static bool IsRewardBasedVideoLoaded();
    static bool IsInterstitialLoaded();
    static void RequestRewardBasedVideo();
    static void RequestInterstitial();
    // Starts, once, the routine that loads the first ads as soon as the provider is initialised.
    static void TryToLoadFirstAds();

    // Interstitial pacing: none until game time is past this point.
    static void SetInterstitialDelayTime(float time);
    static void ResetInterstitialDelayTime();
    // The conditions the game adds to the pacing, asked in subscription order; the first false one
    // blocks the interstitial. Returns an id for RemoveInterstitialCondition.
    static int AddInterstitialCondition(AdsBoolCallback condition);
    static void RemoveInterstitialCondition(int id);

    // Banner
    // The game wants a banner shown (menu, levels) or not (the tutorial).
    static void EnableBanner();
    static void DisableBanner();
    static void ShowBanner();
    static void HideBanner();
    static void DestroyBanner();
    static void SetBannerHeight(float height);
    static void ResetBannerHeight();
    // The height the interface keeps free for the banner: 0 unless a banner is wanted and allowed.
    static float GetBannerHeight();

    // The ad-free switch: banners and interstitials off for a while or for good; rewarded videos
    // stay.
    static bool IsForcedAdEnabled();
    static void DisableForcedAd(int durationSeconds);
    static void DisableForcedAdForever();

    // Reports of provider handlers
    // Safe from any thread: the result reaches the pending callback on the main loop in the next
    // frame. A rewarded video's result is delivered once per show; an interstitial's each time.
    static void ExecuteInterstitialCallback(bool result);
    static void ExecuteRewardVideoCallback(bool result);
    static void OnProviderInitialized(const std::string& providerName);
    static void OnProviderAdLoaded(const std::string& providerName, AdType type);
    static void OnProviderAdDisplayed(const std::string& providerName, AdType type);
    static void OnProviderAdClosed(const std::string& providerName, AdType type);

    // Views of the state
    static bool IsProviderActive();
    static bool IsProviderInitialized();
    static AdProviderHandler* GetActiveProvider();
    static const AdsSettings* Settings();
    static bool DebugMode();
    static bool IsBannerActive();
    static float BannerHeight();
    // Whether the provider's last report of that kind was a display rather than a close.
    static bool IsShowing(AdType type);
    // The result callbacks still owed: the interstitial's while one is held, the rewarded video's
    // until its result arrived.
    static int PendingCallbacks();

    // Events; their subscribers are dropped at Unload.
    static inline Platform::Event<> ForcedAdDisabled;
    static inline Platform::Event<const std::string&> AdProviderInitialized;
    static inline Platform::Event<const std::string&, AdType> AdLoaded;
    static inline Platform::Event<const std::string&, AdType> AdDisplayed;
    static inline Platform::Event<const std::string&, AdType> AdClosed;

private:
    AdsManager() = default;

    static bool CheckInstance();
    // The ad-free switch's clock: seconds since 1970-01-01 UTC, with fraction.
    static double GetCurrentUnixTimestamp();
    // Runs `call` on the main loop through the dispatcher; nothing is owed without one.
    static void CallEventInMainThread(SimpleCallback call);
    static bool LoadFirstAds();
    static Platform::Routine LoadFirstAdsRoutine();
    static bool CheckExtraConditions();
    static void SwitchOffForcedAd(double until);
    // Shows the loading panel for `loadingAdDuration` seconds of real time before `show`, or runs
    // `show` at once.
    static void ShowAfterLoadingPanel(SimpleCallback show);
    void InitProvider(bool loadAds);

    static inline std::unique_ptr<AdsManager> instance;
    static std::unique_ptr<MainThreadDispatcher> dispatcher;
    // Guards what the reports of other threads touch: the instance and dispatcher pointers (written
    // on the main loop only), the pending callbacks and waitingForRewardVideoCallback.
    static std::mutex reportMutex;
    static inline std::vector<std::pair<int, AdsBoolCallback>> interstitialConditions;
    static inline int nextConditionId = 1;

    std::unique_ptr<AdProviderHandler> activeHandler;
    std::shared_ptr<AdsSettings> settings;
    bool debugMode = false;
    double lastInterstitialTime = 0.0; // game time; an interstitial only strictly after it
    float intFirstStartDelay = 0.0f;
    float intStartDelay = 0.0f;
    float intShowingDelay = 0.0f;
    AdvertisementCallback rewardedVideoCallback;
    AdvertisementCallback interstitialCallback;
    bool waitingForRewardVideoCallback = false;
    bool isFirstAdLoaded = false;
    bool firstAdsRoutineStarted = false;
    Platform::RoutineHandle firstAdsRoutine;
    bool isBannerActive = true;
    float bannerHeight = DEFAULT_BANNER_HEIGHT;
    TweenCase::Ptr delayTweenCase;
    std::shared_ptr<AdSave> save;
    std::array<bool, 4> showing{}; // by AdType
};

} // namespace Orchardine
