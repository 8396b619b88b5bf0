/*
 * Plays the part of an ad network without one: requests succeed at once, and showing or hiding an
 * ad switches a screen of the AdDummyController. InitProviderAsync creates that controller, and
 * the banner and screen methods need it. Without it they write their log line and return, so
 * AdsManager gets no report of an ad that never appeared. The full-screen ads are closed by the
 * controller's own buttons, which report the result and the closing themselves.
 */
#include "core/ads/AdDummyHandler.h"

#include "core/ads/AdDummyContainer.h"
#include "core/ads/AdDummyController.h"
#include "core/ads/AdsManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace Orchardine
{
using Platform::Log;

namespace
{
const char* LoadedText(bool loaded)
{
    return loaded ? "True" : "False";
}
} // namespace

// The canvas survives scene loads, so it is destroyed here along with its handler. The weak
// reference is empty if it has already gone.
AdDummyHandler::~AdDummyHandler()
{
    if (AdDummyController* controller = dummyController.Get())
        Platform::GameObject::Destroy(&controller->GetGameObject());
}

std::string AdDummyHandler::ProviderName() const
{
    return AdDummyContainer::PROVIDER_NAME;
}

const char* AdDummyHandler::ControllerState() const
{
    return dummyController ? "OK" : "NULL";
}

// Finishes before it returns: the callback runs inside this call, with the controller already
// stored, so it may show an ad straight away.
void AdDummyHandler::InitProviderAsync(SimpleBoolCallback onInitialized)
{
    Log::Info("[AdsManager/Dummy]: InitProviderAsync called");
    AdDummyController* controller = AdDummyController::CreateObject();
    if (adsSettings) controller->Init(*adsSettings, ProviderName());
    dummyController = controller;
    onInitialized(true);
}

void AdDummyHandler::ShowBanner()
{
    Log::Info(std::string("[AdsManager/Dummy]: ShowBanner called (controller=") + ControllerState() + ")");
    AdDummyController* controller = dummyController.Get();
    if (!controller) return;
    controller->ShowBanner(true);
    AdsManager::OnProviderAdDisplayed(ProviderName(), AdType::Banner);
    AdsManager::SetBannerHeight(BANNER_HEIGHT);
}

void AdDummyHandler::HideBanner()
{
    CloseBanner("HideBanner");
}

void AdDummyHandler::DestroyBanner()
{
    CloseBanner("DestroyBanner");
}

// The operation name serves the log line only; hiding and destroying both just hide the banner, so
// ShowBanner can bring it back after either.
void AdDummyHandler::CloseBanner(const char* operation)
{
    Log::Info(std::string("[AdsManager/Dummy]: ") + operation + " called (controller=" + ControllerState() +
              ")");
    AdDummyController* controller = dummyController.Get();
    if (!controller) return;
    controller->ShowBanner(false);
    AdsManager::OnProviderAdClosed(ProviderName(), AdType::Banner);
}

void AdDummyHandler::RequestInterstitial()
{
    Log::Info("[AdsManager/Dummy]: RequestInterstitial called");
    // Set before the report, so that a show started from within it already finds the ad loaded.
    isInterstitialLoaded = true;
    AdsManager::OnProviderAdLoaded(ProviderName(), AdType::Interstitial);
}

void AdDummyHandler::RequestRewardedVideo()
{
    Log::Info("[AdsManager/Dummy]: RequestRewardedVideo called");
    isRewardVideoLoaded = true;
    AdsManager::OnProviderAdLoaded(ProviderName(), AdType::RewardedVideo);
}

// The callback is not used here. The result reaches AdsManager through its
// ExecuteInterstitialCallback when the player presses the button.
void AdDummyHandler::ShowInterstitial(AdvertisementCallback /*callback*/)
{
    ShowScreen("ShowInterstitial", isInterstitialLoaded, AdType::Interstitial);
}

void AdDummyHandler::ShowRewardedVideo(AdvertisementCallback /*callback*/)
{
    ShowScreen("ShowRewardedVideo", isRewardVideoLoaded, AdType::RewardedVideo);
}

// The two callers above pass only Interstitial or RewardedVideo, so the else branch stands for the
// latter.
void AdDummyHandler::ShowScreen(const char* operation, bool loaded, AdType type)
{
    Log::Info(std::string("[AdsManager/Dummy]: ") + operation + " called (controller=" + ControllerState() +
              ", loaded=" + LoadedText(loaded) + ")");
    AdDummyController* controller = dummyController.Get();
    if (!controller) return;
    if (type == AdType::Interstitial)
        controller->ShowInterstitial();
    else
        controller->ShowRewardedVideo();
    // Reported after the screen is switched on, so the popup mark is already set by then.
    AdsManager::OnProviderAdDisplayed(ProviderName(), type);
}

} // namespace Orchardine
