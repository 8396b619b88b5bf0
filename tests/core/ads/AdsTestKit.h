#pragma once

#include "core/ads/AdProviderHandler.h"
#include "core/ads/AdsManager.h"
#include "core/ads/AdsProviderContainer.h"
#include "core/ads/AdsSDKBehavior.h"
#include "core/ads/AdsSettings.h"
#include "core/save/SaveController.h"
#include "core/save/SaveInitModule.h"
#include "core/startup/ISystemMessage.h"
#include "core/startup/SystemMessage.h"
#include "core/tween/TweenFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/storage/PersistentDataPath.h"
#include "platform/storage/PreferenceStore.h"
#include "support/TempDir.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Orchardine::Testing
{

// A network whose kit is this test: it starts (or fails to) at once, has its ads ready unless told
// otherwise, and counts what the manager asks of it. Shows report a display as a network does.
class FakeProvider : public AdProviderHandler
{
public:
    static constexpr const char* NAME = "Fake";

    struct Options
    {
        bool initSucceeds = true;
        bool interstitialLoaded = true;
        bool rewardedLoaded = true;
    };

    explicit FakeProvider(Options options)
        : initSucceeds(options.initSucceeds), interstitialLoaded(options.interstitialLoaded),
          rewardedLoaded(options.rewardedLoaded)
    {
    }

    std::string ProviderName() const override { return NAME; }
    void InitProviderAsync(SimpleBoolCallback onInitialized) override { onInitialized(initSucceeds); }
    void ShowBanner() override { ++bannerShows; }
    void HideBanner() override { ++bannerHides; }
    void DestroyBanner() override { ++bannerDestroys; }
    void RequestInterstitial() override
    {
        ++interstitialRequests;
        interstitialLoaded = true;
    }
    void ShowInterstitial(AdvertisementCallback) override
    {
        ++interstitialShows;
        AdsManager::OnProviderAdDisplayed(NAME, AdType::Interstitial);
    }
    bool IsInterstitialLoaded() const override { return interstitialLoaded; }
    void RequestRewardedVideo() override
    {
        ++rewardedRequests;
        rewardedLoaded = true;
    }
    void ShowRewardedVideo(AdvertisementCallback) override
    {
        ++rewardedShows;
        rewardedShownAt = Platform::Time::UnscaledTime();
        AdsManager::OnProviderAdDisplayed(NAME, AdType::RewardedVideo);
    }
    bool IsRewardedVideoLoaded() const override { return rewardedLoaded; }

    bool initSucceeds;
    bool interstitialLoaded;
    bool rewardedLoaded;
    int bannerShows = 0, bannerHides = 0, bannerDestroys = 0;
    int interstitialRequests = 0, interstitialShows = 0;
    int rewardedRequests = 0, rewardedShows = 0;
    double rewardedShownAt = -1;
};

class FakeContainer : public AdsProviderContainer
{
public:
    explicit FakeContainer(FakeProvider::Options options) : options(options) {}
    std::string ProviderName() const override { return FakeProvider::NAME; }
    std::unique_ptr<AdProviderHandler> CreateHandler() const override
    {
        return std::make_unique<FakeProvider>(options);
    }
    FakeProvider::Options options;
};

// The system messages as a player would see them: the toasts and the loading panel's state.
class RecordingMessages : public ISystemMessage
{
public:
    void Init() override {}
    void ShowMessage(const std::string& message, float duration) override
    {
        toasts.push_back({message, duration});
    }
    void ShowLoadingPanel() override
    {
        panelShown = true;
        panelShownAt = Platform::Time::UnscaledTime();
    }
    void ChangeLoadingMessage(const std::string& message) override { panelMessage = message; }
    void HideLoadingPanel() override { panelShown = false; }

    std::vector<std::pair<std::string, float>> toasts;
    bool panelShown = false;
    double panelShownAt = -1;
    std::string panelMessage;
};

// The advertising manager started the way the game starts it: a save store and the preference store
// in a fresh data folder, a tween runner, and the advertising kit's behaviour hearing the consent.
// Frames may be up to 1 s long, so that tests jump through the pacing delays.
class AdsFixture : public TweenFixture
{
protected:
    void SetUp() override
    {
        TweenFixture::SetUp();
        Platform::PersistentDataPath::SetOverride(folder.Path());
        Platform::PreferenceStore::ResetDefault();
        SystemMessage::Register(&messages);
        settings->activeProvider = FakeProvider::NAME;
        settings->AddContainer(std::make_unique<FakeContainer>(providerOptions));
        startup = Platform::GameObject::Create("Initializer");
        bool saveLoaded = false;
        saveModule.autoSaveDelay = 0;
        saveModule.Run(*startup, [&] { saveLoaded = true; });
        ASSERT_TRUE(saveLoaded);
    }

    void TearDown() override
    {
        AdsManager::Unload();
        SystemMessage::Unregister(&messages);
        Platform::PreferenceStore::ResetDefault();
        Platform::PersistentDataPath::SetOverride({});
        TweenFixture::TearDown();
    }

    // The consent is heard: the kit's behaviour starts the manager.
    void Start()
    {
        Platform::GameObject* sdk = Platform::GameObject::Create("SDK", &startup->GetTransform());
        kit = sdk->AddComponent<AdsSDKBehavior>();
        kit->settings = settings;
        kit->OnUserConsentReceived();
    }
    // The run ends: the kit's behaviour goes and the manager with it.
    void Stop()
    {
        if (kit) Platform::GameObject::Destroy(&kit->GetGameObject());
        kit = nullptr;
        Step(0.02);
    }
    void SetProviderOptions(FakeProvider::Options options)
    {
        dynamic_cast<FakeContainer&>(*settings->providerContainers.back()).options = options;
    }
    FakeProvider& Provider() { return dynamic_cast<FakeProvider&>(*AdsManager::GetActiveProvider()); }

    // Runs frames of at most a second until `seconds` of game time have passed.
    void Advance(double seconds)
    {
        for (double left = seconds; left > 1e-9; left -= 1.0)
            Step(left < 1.0 ? left : 1.0);
    }

    // Callbacks that record what they heard.
    AdvertisementCallback Record(std::vector<bool>& heard)
    {
        return [&heard](bool result) { heard.push_back(result); };
    }

    FakeProvider::Options providerOptions;
    TempDir folder;
    RecordingMessages messages;
    std::shared_ptr<AdsSettings> settings = std::make_shared<AdsSettings>();
    SaveInitModule saveModule;
    Platform::GameObject* startup = nullptr;
    AdsSDKBehavior* kit = nullptr;
};

} // namespace Orchardine::Testing
