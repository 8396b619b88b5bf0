/*
 * Decides whether an advertisement may be shown, passes the request to the active provider handler
 * and carries the result back to the caller. A show request stores its callback first and checks
 * afterwards, so a refusal and a provider's report travel the same way: the callback is taken
 * under reportMutex and given to the dispatcher. Show, load and banner requests need Init first,
 * and the provider must have finished its own start before they reach it. The ad-free switch holds
 * back banners and interstitials but not rewarded videos.
 */
#include "core/ads/AdsManager.h"

#include "core/ads/AdProviderHandler.h"
#include "core/ads/AdsSettings.h"
#include "core/ads/MainThreadDispatcher.h"
#include "core/save/SaveController.h"
#include "core/startup/SystemMessage.h"
#include "core/tween/Tween.h"
#include "core/tween/TweenExtensions.h"
#include "core/ui/SafeAreaAdapter.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/storage/PreferenceStore.h"

#include <algorithm>
#include <chrono>

namespace Orchardine
{
using Platform::Log;
using Platform::Time;

namespace
{
const char* BoolText(bool value)
{
    return value ? "True" : "False";
}
} // namespace

std::unique_ptr<MainThreadDispatcher> AdsManager::dispatcher;
std::mutex AdsManager::reportMutex;

// Defined here because the header only declares AdProviderHandler, and destroying the unique_ptr
// to it needs the complete type.
AdsManager::~AdsManager() = default;

// Start and end

void AdsManager::Init(std::shared_ptr<AdsSettings> adsSettings, Platform::Component* host)
{
    // A second call keeps the running manager and ignores the new settings and host; Unload has to
    // come first to change them.
    if (instance)
    {
        Log::Warning("[AdsManager]: Module already exists!");
        return;
    }
    {
        // Both pointers are set under one lock, so a report from another thread finds a manager
        // together with its dispatcher or neither.
        std::lock_guard lock(reportMutex);
        instance.reset(new AdsManager());
        dispatcher = std::make_unique<MainThreadDispatcher>(host);
    }
    instance->isFirstAdLoaded = false;

    // The instance stays in place without settings: IsInitialized answers true, but there is no
    // handler, so show requests answer false.
    if (!adsSettings)
    {
        Log::Error("[AdsManager]: Settings don't exist!");
        return;
    }
    AdsManager& manager = *instance;
    manager.settings = std::move(adsSettings);
    manager.debugMode = manager.settings->debugMode;
    manager.intFirstStartDelay = manager.settings->interstitialFirstStartDelay;
    manager.intStartDelay = manager.settings->interstitialStartDelay;
    manager.intShowingDelay = manager.settings->interstitialShowingDelay;
    manager.save = SaveController::GetSaveObject<AdSave>(AdSave::SAVE_KEY);

    std::shared_ptr<Platform::PreferenceStore> preferences = Platform::PreferenceStore::Default();
    if (!preferences->HasKey(FIRST_LAUNCH_PREFS))
    {
        // The field holds the earliest moment for the next interstitial, not the time of the last
        // one. At game time 2 with a delay of 60 it becomes 62, and nothing paced is shown until
        // game time has passed 62.
        manager.lastInterstitialTime = Time::GameTime() + manager.intFirstStartDelay;
        preferences->SetInt(FIRST_LAUNCH_PREFS, 1);
        preferences->Save();
    }
    else
    {
        manager.lastInterstitialTime = Time::GameTime() + manager.intStartDelay;
    }

    // An ad-free period that ended while the game was closed is cleared (and saved with the next
    // change).
    if (manager.save)
    {
        double until = manager.save->ForcedAdDisabledUntil;
        // The forever value is -1, which lies below the current timestamp, so without its own test
        // a permanent switch-off would be cleared here.
        if (until != 0.0 && until != FORCED_AD_DISABLED_FOREVER && until <= GetCurrentUnixTimestamp())
            manager.save->ForcedAdDisabledUntil = 0.0;
    }

    const std::string& provider = manager.settings->activeProvider;
    if (const AdsProviderContainer* container = manager.settings->GetContainer(provider))
        manager.activeHandler = container->CreateHandler();
    if (!manager.activeHandler)
    {
        Log::Error("[AdsManager]: Provider '" + provider + "' not found or SDK not installed!");
        return;
    }
    // Linked before the start, so the handler can already read the settings in InitProviderAsync.
    manager.activeHandler->LinkSettings(manager.settings);
    manager.InitProvider(manager.settings->loadAdsOnStart);
}

void AdsManager::InitProvider(bool loadAds)
{
    std::string name = activeHandler->ProviderName();
    Log::Info("[AdsManager]: " + name + " is trying to initialize!");
    activeHandler->InitAsync(
        [name, loadAds](bool initialized)
        {
            if (initialized)
                Log::Info("[AdsManager]: " + name + " initialized successfully.");
            else
                Log::Error("[AdsManager]: " + name + " failed to initialize.");
            // This also runs after a failed start. LoadFirstAds then refuses while the provider is
            // not initialised, and the routine keeps asking until its attempts run out.
            if (loadAds) TryToLoadFirstAds();
        });
}

void AdsManager::Unload()
{
    if (instance)
    {
        // The routine and the delayed show both work on the instance, so they are stopped while it
        // still exists.
        if (instance->firstAdsRoutineStarted) Tween::StopCustomRoutine(instance->firstAdsRoutine);
        TweenExtensions::KillActive(instance->delayTweenCase);
    }
    std::unique_ptr<AdsManager> manager;
    std::unique_ptr<MainThreadDispatcher> delivery;
    {
        std::lock_guard lock(reportMutex);
        // Once the pointers are moved out, a report from another thread finds no instance and is
        // dropped, while the objects live on in the locals until they are destroyed below.
        manager = std::move(instance);
        delivery = std::move(dispatcher);
    }
    manager.reset(); // outside the lock: its provider may still report while it goes
    delivery.reset();
    // The conditions and events are static and outlive the instance; left alone, they would carry
    // over into the next Init.
    interstitialConditions.clear();
    ForcedAdDisabled.Clear();
    AdProviderInitialized.Clear();
    AdLoaded.Clear();
    AdDisplayed.Clear();
    AdClosed.Clear();
}

bool AdsManager::CheckInstance()
{
    if (instance) return true;
    Log::Warning("[AdsManager]: Mobile monetization is disabled!");
    return false;
}

double AdsManager::GetCurrentUnixTimestamp()
{
    std::chrono::duration<double> sinceEpoch = Time::UtcNow().time_since_epoch();
    return sinceEpoch.count();
}

void AdsManager::CallEventInMainThread(SimpleCallback call)
{
    {
        // Queuing happens under the lock so that Unload cannot take the dispatcher away in
        // between. The direct call must wait for the release: a callback may request another ad,
        // which locks this non-recursive mutex again.
        std::lock_guard lock(reportMutex);
        if (!dispatcher) return;
        if (dispatcher->IsAsync())
        {
            dispatcher->Dispatch(std::move(call));
            return;
        }
    }
    call(); // a dispatcher without a host runs calls at once, outside the lock
}

// First ads

void AdsManager::TryToLoadFirstAds()
{
    if (!CheckInstance() || instance->firstAdsRoutineStarted) return;
    Log::Info("[AdsManager]: Loading first ads..");
    instance->firstAdsRoutine = Tween::InvokeRoutine(LoadFirstAdsRoutine());
    // An invalid handle leaves the flag false, so a later call may try again; once started, the
    // routine is not started a second time for this instance.
    instance->firstAdsRoutineStarted = instance->firstAdsRoutine.IsValid();
}

Platform::Routine AdsManager::LoadFirstAdsRoutine()
{
    int attempts = 0;
    co_await Platform::WaitForSeconds(1.0);
    // The waits grow by a second: 1 before the first try, then 1, 2, 3 and so on up to 30 after
    // the failed ones, 466 seconds in all for 30 attempts. The instance is tested again after each
    // wait because Unload may have run meanwhile.
    while (instance && !instance->isFirstAdLoaded && attempts < INIT_ATTEMPTS_AMOUNT)
    {
        if (LoadFirstAds()) break;
        co_await Platform::WaitForSeconds(attempts + 1.0);
        ++attempts;
    }
    Log::Info("[AdsManager]: First ads have loaded!");
}

bool AdsManager::LoadFirstAds()
{
    if (!instance) return false;
    if (instance->isFirstAdLoaded) return true;
    const AdProviderHandler* handler = instance->activeHandler.get();
    bool initialized = handler && handler->IsInitialized();
    Log::Info(std::string("[AdsManager]: LoadFirstAds — provider=") +
              (handler ? handler->ProviderName() : "none") + ", initialized=" + BoolText(initialized));
    const AdsSettings* adsSettings = instance->settings.get();
    // False tells the routine to try again later, so nothing may be requested before this point.
    if (!initialized || !adsSettings) return false;

    if (adsSettings->rewardedVideoEnabled) RequestRewardBasedVideo();
    bool forced = IsForcedAdEnabled();
    Log::Info(std::string("[AdsManager]: LoadFirstAds — IsForcedAdEnabled=") + BoolText(forced));
    if (adsSettings->interstitialEnabled && forced) RequestInterstitial();
    if (adsSettings->bannerEnabled && forced) ShowBanner();
    // Set once the requests are made, not when the ads arrive; a load that fails afterwards is a
    // matter for the handler and its retries. With every kind disabled the step still counts as
    // done.
    instance->isFirstAdLoaded = true;
    return true;
}

// Rewarded video and interstitial

void AdsManager::ShowRewardBasedVideo(AdvertisementCallback callback, const std::string& /*analyticsEvent*/,
                                      bool showErrorMessage)
{
    if (!CheckInstance())
    {
        // Nothing would deliver a result later: the caller hears false now, without a message.
        if (callback) callback(false);
        return;
    }
    {
        // The callback and the flag must be in place before the checks, as
        // ExecuteRewardVideoCallback drops a result that nobody waits for. There is one slot, so a
        // new request replaces the callback stored before.
        std::lock_guard lock(reportMutex);
        instance->rewardedVideoCallback = callback;
        instance->waitingForRewardVideoCallback = true;
    }

    AdProviderHandler* handler = instance->activeHandler.get();
    const AdsSettings* adsSettings = instance->settings.get();
    if (!adsSettings || !adsSettings->rewardedVideoEnabled || !handler || !handler->IsInitialized() ||
        !handler->IsRewardedVideoLoaded())
    {
        // The refusal goes through the dispatcher as well, so with a host the caller hears false
        // in a later frame and not inside this call.
        ExecuteRewardVideoCallback(false);
        if (showErrorMessage) SystemMessage::ShowMessage(NETWORK_ERROR_MESSAGE, NETWORK_ERROR_DURATION);
        return;
    }
    ShowAfterLoadingPanel(
        [callback]
        {
            // The handler is looked up again when the delay is over instead of being captured, so
            // the call does not rely on a pointer from before the wait.
            if (instance && instance->activeHandler) instance->activeHandler->ShowRewardedVideo(callback);
        });
}

void AdsManager::ShowInterstitial(AdvertisementCallback callback, const std::string& /*analyticsEvent*/,
                                  bool ignoreConditions)
{
    if (!CheckInstance())
    {
        if (callback) callback(false);
        return;
    }
    {
        std::lock_guard lock(reportMutex);
        instance->interstitialCallback = callback;
    }

    AdProviderHandler* handler = instance->activeHandler.get();
    // Tested before ignoreConditions is looked at: that flag can skip the pacing and the
    // conditions, but not the ad-free switch.
    if (!IsForcedAdEnabled() || !handler) return ExecuteInterstitialCallback(false);
    if (!ignoreConditions)
    {
        double now = Time::GameTime();
        Log::Info("[AdsManager]: Interstitial Time: " + std::to_string(instance->lastInterstitialTime) +
                  "; Time: " + std::to_string(now));
        // The comparison is strict: with a limit of 62, game time 62 is refused and 62.1 passes.
        // The extra conditions are asked only when the pacing allows the ad.
        if (!(instance->lastInterstitialTime < now) || !CheckExtraConditions())
            return ExecuteInterstitialCallback(false);
    }
    if (!handler->IsInitialized() || !handler->IsInterstitialLoaded())
        return ExecuteInterstitialCallback(false);
    ShowAfterLoadingPanel(
        [callback]
        {
            if (instance && instance->activeHandler) instance->activeHandler->ShowInterstitial(callback);
        });
}

void AdsManager::ShowAfterLoadingPanel(SimpleCallback show)
{
    // There is one delay slot, so a new request cancels a show that is still waiting behind the
    // panel.
    TweenExtensions::KillActive(instance->delayTweenCase);
    float duration = instance->settings ? instance->settings->loadingAdDuration : 0.0f;
    // Missing settings give a duration of 0 and leave here, which is why the code below can use
    // the settings without a test.
    if (duration <= 0.0f)
    {
        show();
        return;
    }
    SystemMessage::ShowLoadingPanel();
    SystemMessage::ChangeLoadingMessage(instance->settings->loadingMessage);
    instance->delayTweenCase = Tween::DelayedCall(
        duration,
        [show = std::move(show)]
        {
            show();
            SystemMessage::HideLoadingPanel();
        },
        true);
}

bool AdsManager::CheckExtraConditions()
{
    bool result = true;
    // A copy: a condition may add or remove conditions while it is asked.
    std::vector<std::pair<int, AdsBoolCallback>> conditions = interstitialConditions;
    // An empty function counts as consent, and so does an empty list. A condition removed during
    // the loop is still asked this time, because the copy keeps it.
    for (const auto& [id, condition] : conditions)
        if (condition && !condition())
        {
            result = false;
            break;
        }
    if (!interstitialConditions.empty())
        Log::Info(std::string("[AdsManager]: Extra condition interstitial state: ") + BoolText(result));
    return result;
}

int AdsManager::AddInterstitialCondition(AdsBoolCallback condition)
{
    // The counter is not reset by Unload, so an id from an earlier session cannot remove a newer
    // condition. An unknown id removes nothing.
    int id = nextConditionId++;
    interstitialConditions.emplace_back(id, std::move(condition));
    return id;
}

void AdsManager::RemoveInterstitialCondition(int id)
{
    std::erase_if(interstitialConditions, [id](const auto& entry) { return entry.first == id; });
}

bool AdsManager::IsRewardBasedVideoLoaded()
{
    if (!CheckInstance()) return false;
    const AdProviderHandler* handler = instance->activeHandler.get();
    return handler && handler->IsInitialized() && handler->IsRewardedVideoLoaded();
}

bool AdsManager::IsInterstitialLoaded()
{
    if (!CheckInstance()) return false;
    const AdProviderHandler* handler = instance->activeHandler.get();
    return handler && handler->IsInitialized() && handler->IsInterstitialLoaded();
}

void AdsManager::RequestRewardBasedVideo()
{
    if (!CheckInstance()) return;
    AdProviderHandler* handler = instance->activeHandler.get();
    // An ad that is already loaded is not requested again. While the handler answers that none is
    // loaded, each call reaches it, even if a load is under way.
    if (instance->settings && instance->settings->rewardedVideoEnabled && handler &&
        handler->IsInitialized() && !handler->IsRewardedVideoLoaded())
        handler->RequestRewardedVideo();
}

void AdsManager::RequestInterstitial()
{
    if (!CheckInstance()) return;
    AdProviderHandler* handler = instance->activeHandler.get();
    if (IsForcedAdEnabled() && handler && handler->IsInitialized() && !handler->IsInterstitialLoaded())
        handler->RequestInterstitial();
}

void AdsManager::SetInterstitialDelayTime(float time)
{
    if (!CheckInstance()) return;
    // Counts from now and replaces the old limit, so it can also bring it forward: at game time
    // 100 a value of 5 gives 105, even if the limit was 160.
    instance->lastInterstitialTime = Time::GameTime() + time;
}

void AdsManager::ResetInterstitialDelayTime()
{
    if (!CheckInstance()) return;
    instance->lastInterstitialTime = Time::GameTime() + instance->intShowingDelay;
}

// Delivering results

void AdsManager::ExecuteInterstitialCallback(bool result)
{
    AdvertisementCallback callback;
    {
        // The callback is copied under the lock and called after it, so game code does not run
        // while other threads wait to report.
        std::lock_guard lock(reportMutex);
        if (!instance || !instance->interstitialCallback) return;
        callback = instance->interstitialCallback; // it stays pending: a second report calls it again
    }
    CallEventInMainThread([callback, result] { callback(result); });
}

void AdsManager::ExecuteRewardVideoCallback(bool result)
{
    AdvertisementCallback callback;
    {
        std::lock_guard lock(reportMutex);
        if (!instance || !instance->rewardedVideoCallback || !instance->waitingForRewardVideoCallback) return;
        // Cleared in the same locked section as the test, so of two reports, even from different
        // threads, only the first gets through. It is also cleared before the callback runs, which
        // may therefore start the next video.
        instance->waitingForRewardVideoCallback = false;
        callback = instance->rewardedVideoCallback;
    }
    Log::Info(std::string("[AdsManager]: Reward received: ") + BoolText(result));
    CallEventInMainThread([callback, result] { callback(result); });
}

// Provider reports

void AdsManager::OnProviderInitialized(const std::string& providerName)
{
    AdProviderInitialized.Invoke(providerName);
}

void AdsManager::OnProviderAdLoaded(const std::string& providerName, AdType type)
{
    AdLoaded.Invoke(providerName, type);
}

void AdsManager::OnProviderAdDisplayed(const std::string& providerName, AdType type)
{
    // The array has four entries indexed by the AdType value, so a new kind of ad needs a larger
    // array. Unlike the result reports, this one takes no lock and belongs on the main loop.
    if (instance) instance->showing[size_t(type)] = true;
    AdDisplayed.Invoke(providerName, type);
    if (type == AdType::Interstitial || type == AdType::RewardedVideo) ResetInterstitialDelayTime();
}

void AdsManager::OnProviderAdClosed(const std::string& providerName, AdType type)
{
    if (instance) instance->showing[size_t(type)] = false;
    AdClosed.Invoke(providerName, type);
    // The pacing restarts at display and again at close, so the pause counts from the close: with
    // a delay of 30, an ad shown at 100 and closed at 130 moves the limit to 130 and then to 160.
    // Rewarded videos push interstitials back too.
    if (type == AdType::Interstitial || type == AdType::RewardedVideo) ResetInterstitialDelayTime();
}

// Banner

void AdsManager::EnableBanner()
{
    if (!CheckInstance()) return;
    // The flag changes first because ShowBanner and GetBannerHeight both read it; with the old
    // value the banner would be skipped.
    instance->isBannerActive = true;
    SafeAreaAdapter::Refresh(true);
    ShowBanner();
}

void AdsManager::DisableBanner()
{
    if (!CheckInstance()) return;
    instance->isBannerActive = false;
    SafeAreaAdapter::Refresh(true);
    HideBanner();
}

void AdsManager::ShowBanner()
{
    if (!CheckInstance()) return;
    if (!instance->isBannerActive)
    {
        Log::Info("[AdsManager]: ShowBanner — skipped: isBannerActive=false");
        return;
    }
    AdProviderHandler* handler = instance->activeHandler.get();
    bool forced = IsForcedAdEnabled();
    bool initialized = handler && handler->IsInitialized();
    Log::Info(std::string("[AdsManager]: ShowBanner — provider=") +
              (handler ? handler->ProviderName() : "none") + ", forcedEnabled=" + BoolText(forced) +
              ", initialized=" + BoolText(initialized));
    // A call that comes before the provider is ready is dropped, not remembered; LoadFirstAds
    // calls again after the start if banners are enabled.
    if (forced && initialized) handler->ShowBanner();
}

void AdsManager::HideBanner()
{
    if (!CheckInstance()) return;
    if (AdProviderHandler* handler = instance->activeHandler.get(); handler && handler->IsInitialized())
        handler->HideBanner();
}

void AdsManager::DestroyBanner()
{
    if (!CheckInstance()) return;
    if (AdProviderHandler* handler = instance->activeHandler.get(); handler && handler->IsInitialized())
        handler->DestroyBanner();
}

void AdsManager::SetBannerHeight(float height)
{
    if (!CheckInstance()) return;
    instance->bannerHeight = height;
    SafeAreaAdapter::Refresh(true);
}

void AdsManager::ResetBannerHeight()
{
    SetBannerHeight(DEFAULT_BANNER_HEIGHT);
}

float AdsManager::GetBannerHeight()
{
    // This tells whether room is due for a banner, not whether one is on screen: the height counts
    // even before the provider has shown anything.
    if (!instance || !instance->settings || !instance->settings->bannerEnabled || !IsForcedAdEnabled() ||
        !instance->isBannerActive)
        return 0.0f;
    return instance->bannerHeight;
}

// The ad-free switch

bool AdsManager::IsForcedAdEnabled()
{
    if (!instance || !instance->save) return true;
    double until = instance->save->ForcedAdDisabledUntil;
    // Needs its own test, since -1 would pass the comparison below as a period long over. The
    // stored 0 passes it rightly and means allowed, as does a missing record.
    if (until == FORCED_AD_DISABLED_FOREVER) return false;
    return until <= GetCurrentUnixTimestamp();
}

void AdsManager::DisableForcedAd(int durationSeconds)
{
    if (durationSeconds < 0)
    {
        Log::Warning("[AdsManager]: Invalid duration for ad disable: " + std::to_string(durationSeconds));
        return;
    }
    if (!CheckInstance() || !instance->save) return;
    double end = GetCurrentUnixTimestamp() + durationSeconds;
    double current = instance->save->ForcedAdDisabledUntil;
    // Periods do not add up and are not shortened: with 600 seconds left, a request for 300
    // changes nothing and one for 900 leaves 900, not 1500. Forever is tested apart because -1 is
    // smaller than any end.
    if (current == FORCED_AD_DISABLED_FOREVER || current >= end) return;
    SwitchOffForcedAd(end);
}

void AdsManager::DisableForcedAdForever()
{
    if (!CheckInstance() || !instance->save) return;
    SwitchOffForcedAd(FORCED_AD_DISABLED_FOREVER);
}

void AdsManager::SwitchOffForcedAd(double until)
{
    Log::Info("[AdsManager]: Banners and interstitials are disabled!");
    // The record changes before the refresh and the event, so whoever asks IsForcedAdEnabled from
    // there gets the new answer. DestroyBanner does not consult the switch and still reaches the
    // provider afterwards.
    instance->save->ForcedAdDisabledUntil = until;
    SaveController::MarkAsSaveIsRequired();
    SafeAreaAdapter::Refresh(true);
    ForcedAdDisabled.Invoke();
    DestroyBanner();
}

// Views of the state

bool AdsManager::IsProviderActive()
{
    return instance && instance->activeHandler;
}

bool AdsManager::IsProviderInitialized()
{
    return IsProviderActive() && instance->activeHandler->IsInitialized();
}

AdProviderHandler* AdsManager::GetActiveProvider()
{
    // The manager keeps ownership; the pointer is dead after Unload and must not be stored beyond
    // it.
    return instance ? instance->activeHandler.get() : nullptr;
}

const AdsSettings* AdsManager::Settings()
{
    return instance ? instance->settings.get() : nullptr;
}

bool AdsManager::DebugMode()
{
    return instance && instance->debugMode;
}

bool AdsManager::IsBannerActive()
{
    // Without a manager the answer is true, the same as the field's starting value.
    return !instance || instance->isBannerActive;
}

float AdsManager::BannerHeight()
{
    // The stored height as it is, without the tests for settings, ad-free period and wanted banner
    // that GetBannerHeight applies.
    return instance ? instance->bannerHeight : DEFAULT_BANNER_HEIGHT;
}

bool AdsManager::IsShowing(AdType type)
{
    return instance && instance->showing[size_t(type)];
}

int AdsManager::PendingCallbacks()
{
    std::lock_guard lock(reportMutex);
    if (!instance) return 0;
    // The interstitial's callback is not cleared by its result, so it keeps counting until a later
    // show replaces it with an empty one or Unload runs. The answer is therefore 0, 1 or 2.
    int pending = instance->interstitialCallback ? 1 : 0;
    if (instance->rewardedVideoCallback && instance->waitingForRewardVideoCallback) ++pending;
    return pending;
}

} // namespace Orchardine
