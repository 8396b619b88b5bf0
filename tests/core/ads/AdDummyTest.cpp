/*
 * Runs the ads manager on the shipped settings with the Dummy provider and checks the screens and
 * the banner it builds as game objects. The fixture loads the settings first, so a test can alter
 * them before it starts the manager; StartDummy then lets the first ads load and stores the
 * controller. Ads are shown through AdsManager and closed through the controller's buttons, and
 * the outcome is read from the object tree and from callbacks that fill vectors.
 */
#include "core/ads/AdsTestKit.h"

#include "core/ads/AdDummyContainer.h"
#include "core/ads/AdDummyController.h"
#include "core/ads/AdMobContainer.h"
#include "core/ads/ApplovinContainer.h"
#include "core/ads/LevelPlayContainer.h"
#include "core/assets/AssetLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Orchardine::Testing
{
namespace
{
using Platform::Button;
using Platform::GameObject;

// Looks among direct children only, so deeper objects are reached by chained calls. The first
// match wins, and nullptr means none.
GameObject* Child(GameObject& parent, const std::string& name)
{
    for (Platform::Transform* child : parent.GetTransform().Children())
        if (child->GetGameObject().Name() == name) return &child->GetGameObject();
    return nullptr;
}

// Needs the canvas and its Banner child to exist, so call it after StartDummy.
Platform::RectTransform* Banner()
{
    return Child(*GameObject::Find(AdDummyController::CANVAS_NAME), "Banner")
        ->GetComponent<Platform::RectTransform>();
}

// The settings the game ships with, read from the assets folder, and the test provider on them.
class AdDummyTest : public AdsFixture
{
protected:
    // The assignment follows the base SetUp, so that the shipped values replace whatever the base
    // put there.
    void SetUp() override
    {
        AdsFixture::SetUp();
        settings = std::make_shared<AdsSettings>(AssetLoader::Load<AdsSettings>(AdsSettings::ASSET_PATH));
    }

    // Starts the manager and lets the first ads load.
    void StartDummy()
    {
        Start();
        // The first ads load one second after the start; 1.1 s is just past that.
        Advance(1.1);
        controller = AdDummyController::Current();
        ASSERT_NE(controller, nullptr);
    }

    static void Press(Button* button)
    {
        ASSERT_NE(button, nullptr);
        button->OnPointerDown(Platform::PointerEventData{}); // the screens act on the press
    }

    // Reads the title from the object tree, so it checks what is on the screen and not what the
    // controller believes. An inactive screen counts as closed, and with neither open the title is
    // empty.
    std::string ShownTitle() const
    {
        GameObject* canvas = GameObject::Find(AdDummyController::CANVAS_NAME);
        for (const char* screen : {"Interstitial", "Rewarded Video"})
            if (GameObject* found = Child(*canvas, screen); found && found->ActiveSelf())
                return Child(*Child(*found, "Title"), "Text")->GetComponent<Platform::Text>()->GetText();
        return "";
    }

    // Null until StartDummy has run; the fixture does not own it.
    AdDummyController* controller = nullptr;
};

TEST_F(AdDummyTest, TheShippedSettingsUseTheDummyAndKeepTheNetworkRecordsWithoutHandlers)
{
    EXPECT_EQ(settings->ActiveProvider(), "Dummy");
    EXPECT_FLOAT_EQ(settings->InterstitialFirstStartDelay(), 40.0f);
    EXPECT_FLOAT_EQ(settings->InterstitialShowingDelay(), 30.0f);
    EXPECT_EQ(settings->LoadingMessage(), "Ad is loading..");
    EXPECT_FALSE(settings->PrivacyLink().empty());
    EXPECT_FALSE(settings->TermsOfUseLink().empty());
    ASSERT_NE(settings->GetContainer("Dummy"), nullptr);
    EXPECT_EQ(settings->GetContainer("dummy"), nullptr) << "names are case-sensitive";
    EXPECT_TRUE(settings->HasContainer<AdDummyContainer>());
    for (const char* network : {"AdMob", "Applovin", "LevelPlay"})
    {
        const AdsProviderContainer* record = settings->GetContainer(network);
        ASSERT_NE(record, nullptr) << network;
        // A network's record keeps its ids in the settings but yields no handler, which the second
        // half of the test relies on.
        EXPECT_EQ(record->CreateHandler(), nullptr) << network;
    }
    EXPECT_EQ(settings->GetContainer<AdMobContainer>()->rewardedVideoId.android,
              "ca-app-pub-3940256099942544/5224354917");

    // AdMob has a record and no handler, so the start logs an error. A rewarded request must still
    // be answered, with false, or its caller would wait for a result that never comes.
    settings->activeProvider = "AdMob";
    Start();
    EXPECT_TRUE(log.Contains("[AdsManager]: Provider 'AdMob' not found or SDK not installed!"));
    std::vector<bool> heard;
    AdsManager::ShowRewardBasedVideo([&](bool result) { heard.push_back(result); });
    Step(0.02);
    EXPECT_EQ(heard, std::vector<bool>{false});
}

TEST_F(AdDummyTest, BrokenSettingsNameTheFileAndTheField)
{
    // The second entry differs from the known "AdMob" in the case of one letter. The path in the
    // message counts from zero, hence index 1.
    nlohmann::ordered_json document = {
        {"providerContainers", {{{"provider", "Dummy"}}, {{"provider", "Admob"}}}}};
    AssetReader reader(document, "AdsSettings.json");
    AdsSettings read;
    try
    {
        reader.Read(read);
        // Reached only when Read returns without throwing. An exception of another type passes the
        // handler and fails the test as well.
        FAIL() << "an unknown provider was read";
    }
    catch (const AssetError& error)
    {
        std::string message = error.what();
        EXPECT_NE(message.find("AdsSettings.json"), std::string::npos) << message;
        EXPECT_NE(message.find("providerContainers[1].provider"), std::string::npos) << message;
        EXPECT_NE(message.find("unknown provider \"Admob\""), std::string::npos) << message;
    }
}

TEST_F(AdDummyTest, TheTestScreensDeliverTheirResultsAndTheBannerStandsAtTheBottom)
{
    StartDummy();
    GameObject* canvas = GameObject::Find(AdDummyController::CANVAS_NAME);
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->GetComponent<Platform::Canvas>()->SortingOrder(), 9999);
    ASSERT_TRUE(controller->IsBannerShown()) << "the first-ads step shows the banner";
    EXPECT_FLOAT_EQ(AdsManager::BannerHeight(), 50.0f);
    Platform::RectTransform* banner = Banner();
    // Anchors from (0, 0) to (1, 0) stretch the banner over the full width along the bottom edge.
    EXPECT_EQ(banner->AnchorMin(), glm::vec2(0.0f, 0.0f));
    EXPECT_EQ(banner->AnchorMax(), glm::vec2(1.0f, 0.0f));
    EXPECT_TRUE(AdsManager::IsShowing(AdType::Banner));

    std::vector<bool> rewarded;
    // One recorder serves both videos, so the vector also shows the order of the results: true
    // from the reward button, then false from the close button.
    auto record = [&](bool result) { rewarded.push_back(result); };
    AdsManager::ShowRewardBasedVideo(record);
    EXPECT_EQ(ShownTitle(), "TEST REWARDED VIDEO");
    EXPECT_TRUE(AdsManager::IsShowing(AdType::RewardedVideo));
    Press(controller->ShownRewardButton());
    EXPECT_EQ(ShownTitle(), "") << "the video closes on the press";
    EXPECT_FALSE(AdsManager::IsShowing(AdType::RewardedVideo));
    AdsManager::ShowRewardBasedVideo(record);
    Press(controller->ShownCloseButton());
    // No frame runs between the two shows, so this step delivers both results.
    Step(0.02);
    EXPECT_EQ(rewarded, (std::vector<bool>{true, false}));

    std::vector<bool> interstitial;
    // The last argument skips the pacing, which would block here: only about a second of the first
    // 40 has passed.
    AdsManager::ShowInterstitial([&](bool result) { interstitial.push_back(result); }, "Default", true);
    EXPECT_EQ(ShownTitle(), "TEST INTERSTITIAL");
    EXPECT_EQ(controller->ShownRewardButton(), nullptr);
    // Closing an interstitial reports true, while closing a video without taking the reward
    // reported false.
    Press(controller->ShownCloseButton());
    Step(0.02);
    EXPECT_EQ(interstitial, std::vector<bool>{true});
    EXPECT_EQ(ShownTitle(), "");

    AdsManager::DisableBanner();
    EXPECT_FALSE(controller->IsBannerShown());
    EXPECT_FALSE(AdsManager::IsShowing(AdType::Banner));
}

TEST_F(AdDummyTest, ATopBannerHangsFromTheTopEdge)
{
    // The containers are held by base pointer, so the cast picks out the dummy's record. The
    // change has to come before StartDummy, because the banner appears during the first-ads step.
    for (auto& container : settings->providerContainers)
        if (auto* dummy = dynamic_cast<AdDummyContainer*>(container.get()))
            dummy->bannerPosition = BannerPosition::Top;
    StartDummy();
    Platform::RectTransform* banner = Banner();
    EXPECT_EQ(banner->AnchorMin(), glm::vec2(0.0f, 1.0f));
    // A pivot height of 1 is the banner's own upper edge, so from an anchor at y = 1 it reaches
    // down into the screen.
    EXPECT_EQ(banner->Pivot(), glm::vec2(0.5f, 1.0f));
}

} // namespace
} // namespace Orchardine::Testing
