/*
 * Drives the ads manager against a fake provider that counts shows, hides and requests, on a clock
 * the tests move by hand. While the manager runs, results wait for the next frame, so a test steps
 * once between causing a result and reading it. Start and Stop stand for launches of the game,
 * with the saved state carried over. The last test leaves the manager aside and calls the provider
 * handler's retry logic directly.
 */
#include "core/ads/AdsTestKit.h"

#include "platform/core/Log.h"

#include <chrono>
#include <cstdlib>
#include <thread>

namespace Orchardine::Testing
{
namespace
{
using Platform::Time;

class AdsManagerTest : public AdsFixture
{
protected:
    // Starts the manager and lets the first-ads step run (one second after the provider started).
    void StartWithFirstAds()
    {
        Start();
        Advance(1.1);
        ASSERT_TRUE(AdsManager::IsProviderInitialized());
    }

    // Compares the provider's counter before and after, which tells whether the call got through.
    // It is no mere question: a successful show also moves the pacing point on.
    bool InterstitialShown(bool ignoreConditions = false)
    {
        int before = Provider().interstitialShows;
        AdsManager::ShowInterstitial(nullptr, "Default", ignoreConditions);
        return Provider().interstitialShows > before;
    }
};

// Pacing

TEST_F(AdsManagerTest, TheFirstLaunchWaitsItsDelayAndLaterLaunchesTheirs)
{
    settings->interstitialStartDelay = 10.0f;
    StartWithFirstAds();
    // The stored value is what makes the next start count as a later launch.
    EXPECT_EQ(Platform::PreferenceStore::Default()->GetInt(AdsManager::FIRST_LAUNCH_PREFS), 1);
    Advance(38.0); // 39.1 s of the 40
    EXPECT_FALSE(InterstitialShown()) << "no interstitial in the first 40 s of the first launch";
    // Now 40.1 s, just past the limit, so the two checks stand on either side of it.
    Advance(1.0);
    EXPECT_TRUE(InterstitialShown());

    // The next launch knows the device: its own, shorter delay.
    Stop();
    Platform::PreferenceStore::ResetDefault(); // read back from the file
    // Game time runs on across launches, so the new delay is counted from here. Subtracting the
    // current time takes off what StartWithFirstAds used: the first check falls at 9.5 s and the
    // second at 10.1 s, around the 10 s delay.
    double launchedAt = Time::GameTime();
    StartWithFirstAds();
    Advance(launchedAt + 9.5 - Time::GameTime());
    EXPECT_FALSE(InterstitialShown());
    Advance(0.6);
    EXPECT_TRUE(InterstitialShown());
}

TEST_F(AdsManagerTest, AnInterstitialNeedsGameTimeStrictlyPastThePacingPointAndEveryAdMovesIt)
{
    StartWithFirstAds();
    // A delay of 0 puts the pacing point at the current game time. With no frame in between the
    // two are equal, which must still block; a single frame of 0.02 s is enough to pass.
    AdsManager::SetInterstitialDelayTime(0.0f);
    EXPECT_FALSE(InterstitialShown()) << "the pacing point is now: not strictly past it";
    Step(0.02);
    EXPECT_TRUE(InterstitialShown());

    // The shown interstitial moves the point 30 s on, and so does a rewarded video.
    Advance(29.0);
    EXPECT_FALSE(InterstitialShown());
    AdsManager::ShowRewardBasedVideo(nullptr);
    ASSERT_EQ(Provider().rewardedShows, 1);
    // By now 58 s have passed since the interstitial, well over its 30, so only the video can be
    // what blocks. The next 1.5 s make 30.5 since the video.
    Advance(29.0);
    EXPECT_FALSE(InterstitialShown()) << "the video postponed the interstitial";
    Advance(1.5);
    EXPECT_TRUE(InterstitialShown());
}

TEST_F(AdsManagerTest, IgnoringConditionsSkipsThePacingButNotTheSwitchOrALoadedAd)
{
    settings->interstitialEnabled = false; // the first-ads step loads no interstitial
    // The fake starts without an interstitial too, so the first check below fails for want of an
    // ad even with the pacing skipped.
    SetProviderOptions({.interstitialLoaded = false});
    StartWithFirstAds();
    // A condition that refuses each time lets the later true result prove that conditions are
    // skipped as well as pacing.
    AdsManager::AddInterstitialCondition([] { return false; });
    EXPECT_FALSE(InterstitialShown(true)) << "nothing is loaded";

    Provider().interstitialLoaded = true;
    EXPECT_FALSE(InterstitialShown(false)) << "within the first 40 s";
    EXPECT_TRUE(InterstitialShown(true)) << "pacing and conditions skipped";

    // Done last, as no interstitial can follow it in this test.
    AdsManager::DisableForcedAdForever();
    EXPECT_FALSE(InterstitialShown(true)) << "the ad-free switch still holds";
}

TEST_F(AdsManagerTest, OneConditionAnsweringFalseBlocksAndTheLaterOnesAreNotAsked)
{
    StartWithFirstAds();
    // A negative delay puts the pacing point one second in the past, so only the conditions can
    // block.
    AdsManager::SetInterstitialDelayTime(-1.0f);
    std::vector<int> asked;
    // Builds a condition that notes its id when asked. The inner lambda outlives the outer call,
    // so it copies id and answer and refers only to the vector, which lives as long as the test.
    auto condition = [&asked](int id, bool answer)
    {
        return [&asked, id, answer]
        {
            asked.push_back(id);
            return answer;
        };
    };
    AdsManager::AddInterstitialCondition(condition(1, true));
    // The returned handle is what removal needs; the 2 is just this test's label.
    int blocker = AdsManager::AddInterstitialCondition(condition(2, false));
    AdsManager::AddInterstitialCondition(condition(3, true));

    std::vector<bool> heard;
    AdsManager::ShowInterstitial(Record(heard));
    // Shows the order as well: conditions are asked as they were added, up to the first false.
    EXPECT_EQ(asked, (std::vector<int>{1, 2}));
    EXPECT_EQ(Provider().interstitialShows, 0);
    EXPECT_TRUE(log.Contains("[AdsManager]: Extra condition interstitial state: False"));
    // A blocked show still answers its caller, in the next frame.
    Step(0.02);
    EXPECT_EQ(heard, std::vector<bool>{false});

    AdsManager::RemoveInterstitialCondition(blocker);
    EXPECT_TRUE(InterstitialShown());
}

// Rewarded videos

TEST_F(AdsManagerTest, ARewardedVideoBeforeTheManagerStartsOrAfterItEndsAnswersFalseAtOnceWithoutAToast)
{
    std::vector<bool> heard;
    AdsManager::ShowRewardBasedVideo(Record(heard), "Default", true);
    EXPECT_EQ(heard, std::vector<bool>{false}) << "no dispatcher would ever deliver a later answer";
    EXPECT_TRUE(log.Contains("[AdsManager]: Mobile monetization is disabled!"));
    AdsManager::ShowInterstitial(Record(heard));
    EXPECT_EQ(heard, (std::vector<bool>{false, false}));

    // A full start and stop brings back the state without a manager, so anything left over from a
    // run would show in the checks that follow.
    Start();
    Stop();
    ASSERT_FALSE(AdsManager::IsInitialized());
    AdsManager::ShowRewardBasedVideo(Record(heard), "Default", true);
    EXPECT_EQ(heard, (std::vector<bool>{false, false, false}));
    // Both video calls asked for a toast; without a running manager that wish is dropped too.
    EXPECT_TRUE(messages.toasts.empty());
}

TEST_F(AdsManagerTest, AnUnavailableVideoAnswersFalseInTheNextFrameWithTheNetworkToast)
{
    settings->rewardedVideoEnabled = false;
    StartWithFirstAds();
    std::vector<bool> heard;
    AdsManager::ShowRewardBasedVideo(Record(heard), "PUHint", true);
    EXPECT_TRUE(heard.empty()) << "results come from the per-frame pass";
    // The answer and the toast are both checked after this one frame.
    Step(0.02);
    EXPECT_EQ(heard, std::vector<bool>{false});
    ASSERT_EQ(messages.toasts.size(), 1u);
    EXPECT_EQ(messages.toasts[0].first, "Network error. Please try again later");
    EXPECT_FLOAT_EQ(messages.toasts[0].second, 2.5f);
    EXPECT_EQ(Provider().rewardedShows, 0);

    AdsManager::ShowRewardBasedVideo(Record(heard), "PUHint", false);
    Step(0.02);
    EXPECT_EQ(heard, (std::vector<bool>{false, false}));
    EXPECT_EQ(messages.toasts.size(), 1u) << "no toast unless asked";
}

TEST_F(AdsManagerTest, OnlyTheFirstRewardResultOfAShowReachesTheCallerWhileInterstitialResultsRepeat)
{
    StartWithFirstAds();
    std::vector<bool> rewarded;
    AdsManager::ShowRewardBasedVideo(Record(rewarded));
    // A show leaves its callback pending; the count returns to 0 once the result has been
    // delivered.
    EXPECT_EQ(AdsManager::PendingCallbacks(), 1);
    // Two results are reported before any frame runs. The first one wins and the second is
    // dropped.
    AdsManager::ExecuteRewardVideoCallback(true);
    AdsManager::ExecuteRewardVideoCallback(false);
    Step(0.02);
    EXPECT_EQ(rewarded, std::vector<bool>{true});
    EXPECT_TRUE(log.Contains("[AdsManager]: Reward received: True"));
    EXPECT_EQ(AdsManager::PendingCallbacks(), 0);

    std::vector<bool> interstitial;
    AdsManager::ShowInterstitial(Record(interstitial), "Default", true);
    AdsManager::ExecuteInterstitialCallback(true);
    Step(0.02);
    // An interstitial's callback stays in place after it has run, so a second report calls it
    // again. Code that passes one has to bear being called more than once.
    AdsManager::ExecuteInterstitialCallback(true);
    Step(0.02);
    EXPECT_EQ(interstitial, (std::vector<bool>{true, true}));
}

TEST_F(AdsManagerTest, AResultReportedOnAnotherThreadReachesItsCallbackOnTheMainLoopInTheNextFrame)
{
    StartWithFirstAds();
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<bool> heard;
    // A default-built id equals that of no running thread, so the last check cannot pass unless
    // the callback ran.
    std::thread::id heardOn;
    AdsManager::ShowRewardBasedVideo(
        [&](bool result)
        {
            heard.push_back(result);
            heardOn = std::this_thread::get_id();
        });
    std::thread kit([] { AdsManager::ExecuteRewardVideoCallback(true); });
    // Joining makes sure the report is complete before the checks, and the still empty vector then
    // shows that the other thread only queued it.
    kit.join();
    EXPECT_TRUE(heard.empty());
    Step(0.02);
    EXPECT_EQ(heard, std::vector<bool>{true});
    EXPECT_EQ(heardOn, mainThread);
}

TEST_F(AdsManagerTest, TheLoadingPanelStaysForItsRealSecondsEvenWhileTheGameIsPaused)
{
    settings->loadingAdDuration = 2.0f;
    StartWithFirstAds();
    Time::SetTimeScale(0.0f); // a pause pop-up is open
    // Unscaled time goes on while the time scale is 0, so it is the clock to measure the panel
    // with.
    double askedAt = Time::UnscaledTime();
    AdsManager::ShowRewardBasedVideo(nullptr);
    EXPECT_TRUE(messages.panelShown);
    EXPECT_EQ(messages.panelMessage, "Ad is loading..");
    Step(1.0);
    // 1.0 + 0.9 = 1.9 s is still short of the 2 s; the next 0.2 makes 2.1. The show therefore
    // lands 0.1 s late, which the tolerance of 0.11 allows.
    Step(0.9);
    EXPECT_EQ(Provider().rewardedShows, 0);
    EXPECT_TRUE(messages.panelShown);
    Step(0.2);
    EXPECT_EQ(Provider().rewardedShows, 1);
    EXPECT_NEAR(Provider().rewardedShownAt - askedAt, 2.0, 0.11);
    EXPECT_FALSE(messages.panelShown);
}

// The ad-free switch

TEST_F(AdsManagerTest, WithForcedAdsOffBannersAndInterstitialsStopWhileRewardedVideosGoOn)
{
    // With no interstitial ready, the first-ads step would normally request one, so the zero
    // requests below are the work of the switch.
    SetProviderOptions({.interstitialLoaded = false});
    Start();
    AdsManager::DisableForcedAd(3600);
    ASSERT_FALSE(AdsManager::IsForcedAdEnabled());
    EXPECT_TRUE(log.Contains("[AdsManager]: Banners and interstitials are disabled!"));
    // Passes both the first-ads step and the 40 s of a first launch, so that pacing cannot be what
    // holds the ads back.
    Advance(41.0);

    EXPECT_EQ(Provider().bannerShows, 0) << "the first-ads step shows no banner";
    EXPECT_EQ(Provider().interstitialRequests, 0) << "and requests no interstitial";
    EXPECT_EQ(Provider().rewardedRequests, 0) << "the video was loaded already";
    AdsManager::EnableBanner();
    EXPECT_EQ(Provider().bannerShows, 0);
    EXPECT_FLOAT_EQ(AdsManager::GetBannerHeight(), 0.0f);
    std::vector<bool> heard;
    AdsManager::ShowInterstitial(Record(heard), "Default", true);
    AdsManager::ShowRewardBasedVideo(nullptr);
    EXPECT_EQ(Provider().rewardedShows, 1);
    Step(0.02);
    EXPECT_EQ(heard, std::vector<bool>{false});
}

TEST_F(AdsManagerTest, ShorterOrNegativeDisablesChangeNothingAndAnEndedPeriodIsClearedAtTheNextStart)
{
    Start();
    // Looks the save object up on each call, so no pointer is carried across the restart further
    // down.
    auto until = []
    { return SaveController::GetSaveObject<AdSave>(AdSave::SAVE_KEY)->ForcedAdDisabledUntil; };
    AdsManager::DisableForcedAd(-5);
    EXPECT_EQ(until(), 0.0);
    EXPECT_TRUE(log.Contains("[AdsManager]: Invalid duration for ad disable: -5"));

    AdsManager::DisableForcedAd(120);
    // Kept for the second half, where it is put back as the period that ran out.
    double end = until();
    AdsManager::DisableForcedAd(60);
    EXPECT_EQ(until(), end) << "120 s remain: 60 more change nothing";
    AdsManager::DisableForcedAdForever();
    // A finite period must not replace the stored "forever" value, although it is asked for later.
    AdsManager::DisableForcedAd(600);
    EXPECT_EQ(until(), AdsManager::FORCED_AD_DISABLED_FOREVER);

    // A period that ended while the game was closed.
    SaveController::GetSaveObject<AdSave>(AdSave::SAVE_KEY)->ForcedAdDisabledUntil = end;
    Stop();
    // One second beyond the 120 s period. The value is captured once, so the wall clock stands
    // still from here on.
    auto clock = std::chrono::system_clock::now() + std::chrono::seconds(121);
    Time::SetWallClock([clock] { return clock; });
    Start();
    // The start resets the stored value itself and does not just treat it as past.
    EXPECT_EQ(until(), 0.0);
    EXPECT_TRUE(AdsManager::IsForcedAdEnabled());
}

// The ad-free period is measured on the UTC clock: a daylight-saving change in between neither
// shortens nor lengthens it.
TEST_F(AdsManagerTest, AnAdFreePeriodAcrossADaylightSavingChangeLastsItsRealLength)
{
    // TZ belongs to the whole process, so it is restored at the end for the tests that follow. The
    // value is copied because setenv may change the string that getenv points to.
    const char* previous = std::getenv("TZ");
    std::string restore = previous ? previous : "";
    setenv("TZ", "Europe/Berlin", 1);
    // Makes the C library take up the new zone.
    tzset();
    // 2024-03-31 00:30 UTC (01:30 in Berlin); the clocks jump from 02:00 to 03:00 at 01:00 UTC.
    auto now = std::make_shared<std::chrono::system_clock::time_point>(std::chrono::seconds(1711845000));
    // The lambda shares the time point, so moving *now moves the clock the manager reads.
    Time::SetWallClock([now] { return *now; });

    Start();
    AdsManager::DisableForcedAd(2 * 3600);
    *now += std::chrono::minutes(90);
    // It is 02:00 UTC, but 04:00 in Berlin: measured on local time 2.5 hours would seem to have
    // passed since 01:30 and the two-hour period would have ended too early.
    EXPECT_FALSE(AdsManager::IsForcedAdEnabled()) << "only 90 of the 120 minutes have passed";
    *now += std::chrono::minutes(31);
    // 121 minutes in all, just past the 120.
    EXPECT_TRUE(AdsManager::IsForcedAdEnabled());

    // An unset TZ and an empty one are not the same, so the unset case is restored by removing the
    // variable.
    if (previous)
        setenv("TZ", restore.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

// Banner bookkeeping

TEST_F(AdsManagerTest, TheBannerFollowsTheGamesWishAndItsHeightCountsOnlyWhileWantedAndAllowed)
{
    StartWithFirstAds();
    EXPECT_EQ(Provider().bannerShows, 1) << "the first-ads step shows the banner";
    AdsManager::SetBannerHeight(50.0f);
    EXPECT_FLOAT_EQ(AdsManager::GetBannerHeight(), 50.0f);
    AdsManager::DisableBanner();
    EXPECT_EQ(Provider().bannerHides, 1);
    EXPECT_FLOAT_EQ(AdsManager::GetBannerHeight(), 0.0f);
    // ShowBanner obeys the game's wish and does not change it. After DisableBanner it does nothing
    // until EnableBanner, which also shows the banner by itself.
    AdsManager::ShowBanner();
    EXPECT_EQ(Provider().bannerShows, 1) << "not wanted: skipped";
    AdsManager::EnableBanner();
    EXPECT_EQ(Provider().bannerShows, 2);
    AdsManager::ResetBannerHeight();
    EXPECT_FLOAT_EQ(AdsManager::GetBannerHeight(), AdsManager::DEFAULT_BANNER_HEIGHT);
    // The ad-free switch destroys the banner, where DisableBanner just hid it, so another counter
    // moves.
    AdsManager::DisableForcedAdForever();
    EXPECT_EQ(Provider().bannerDestroys, 1);
}

// First ads

TEST_F(AdsManagerTest, TheFirstAdsRoutineStartsOnceLoadsWhatIsEnabledAndGivesUpAfterThirtyAttempts)
{
    // A provider that never becomes ready keeps the routine trying until its attempts run out.
    SetProviderOptions({.initSucceeds = false});
    Start();
    // A second request must join the running routine; a second routine would double the attempts
    // counted below.
    AdsManager::TryToLoadFirstAds(); // the game flow asks too
    EXPECT_EQ(log.Count("[AdsManager]: Loading first ads.."), 1);
    EXPECT_TRUE(log.Contains("[AdsManager]: Fake failed to initialize."));
    // One second comes before the first attempt, and attempt n is followed by a wait of n seconds:
    // 1 + (1 + 2 + ... + 30) = 1 + 465 = 466. This stops a second short, and the next 1.5 s go
    // past the end.
    Advance(465.0); // the waits are 1, 1, 2, ..., 30 s: 466 s in all
    EXPECT_FALSE(log.Contains("[AdsManager]: First ads have loaded!"));
    Advance(1.5);
    EXPECT_EQ(log.Count("[AdsManager]: LoadFirstAds — provider=Fake, initialized=False"), 30);
    // The routine logs this message when it gives up as well, so it does not prove that an ad was
    // loaded.
    EXPECT_EQ(log.Count("[AdsManager]: First ads have loaded!"), 1);

    Stop();
    SetProviderOptions({.interstitialLoaded = false, .rewardedLoaded = false});
    Start();
    // 0.9 s and then 1.1 s lie on either side of the one-second wait.
    Advance(0.9);
    EXPECT_EQ(Provider().rewardedRequests, 0) << "the routine waits a second first";
    Advance(0.2);
    EXPECT_EQ(Provider().rewardedRequests, 1);
    EXPECT_EQ(Provider().interstitialRequests, 1);
    EXPECT_EQ(Provider().bannerShows, 1);
    // The log carries over from the first run, hence two.
    EXPECT_EQ(log.Count("[AdsManager]: First ads have loaded!"), 2);
}

// Load failures

TEST_F(AdsManagerTest, ConsecutiveLoadFailuresRetryAfterFourEightSixteenAndThirtyTwoSecondsThenGiveUp)
{
    // Carries the count from one failure to the next, so the same variable goes into each call.
    int attempt = AdProviderHandler::RETRY_ATTEMPT_DEFAULT_VALUE;
    std::vector<double> retries;
    const double start = Time::UnscaledTime();
    // Each retry fails again and hands itself back as the next one to run. It needs a named
    // std::function for this, since a lambda cannot refer to itself while its own type is being
    // deduced.
    std::function<void()> load = [&]
    {
        retries.push_back(Time::UnscaledTime() - start);
        AdProviderHandler::HandleAdLoadFailure(AdType::RewardedVideo, "no fill", attempt, load);
    };
    Time::SetTimeScale(0.0f); // retries count real time
    // The test reports the first failure itself; it is not in the list of retries.
    AdProviderHandler::HandleAdLoadFailure(AdType::RewardedVideo, "no fill", attempt, load);
    // Seventy seconds reach past the last retry, due at 60 s, in frames of one second. A retry can
    // only run on a frame, hence the tolerance of about one second below.
    for (int second = 0; second < 70; ++second)
        Step(1.0);
    // Must hold before the loop, which indexes the four expected times by the number of retries.
    ASSERT_EQ(retries.size(), 4u);
    // Running sums of the waits: 4, 4 + 8 = 12, 12 + 16 = 28, 28 + 32 = 60.
    const double expected[] = {4, 12, 28, 60}; // 4, 8, 16 and 32 s apart
    for (size_t i = 0; i < retries.size(); ++i)
        EXPECT_NEAR(retries[i], expected[i], 1.01) << "retry " << i + 1;
    // The first failure and four failed retries make five messages, and the fifth one ends the
    // retrying.
    EXPECT_EQ(log.Count("[AdsManager]: RewardedVideo failed to load with error: no fill"), 5);
    EXPECT_EQ(log.Count("[AdsManager]: RewardedVideo failed after 5 retries."), 1);
}

} // namespace
} // namespace Orchardine::Testing
