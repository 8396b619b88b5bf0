#include "e2e/session/GameTest.h"

#include "core/ads/AdDummyController.h"
#include "core/ads/AdsManager.h"
#include "game/app/InterfaceLookup.h"
#include "game/flow/GameController.h"
#include "game/level/dock/DockBehavior.h"
#include "game/level/dock/SlotBehavior.h"
#include "game/screens/UIComplete.h"
#include "game/screens/UIGameOver.h"
#include "game/screens/UIMainMenu.h"
#include "platform/core/Time.h"

#include <algorithm>
#include <map>

namespace Orchardine::Testing
{
using namespace Platform;

// The game with the test provider of the shipped advertising settings: the loss page's revive, the
// banner and the paced interstitials, played through taps on the screen.
class AdsFlowTest : public GameTest
{
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        // Seven kinds of three in one layer: every tile can be picked at any time, so a full dock is
        // easy to make and every dock can still be played to a win.
        UseLevels({FixtureAssets::FlatLevel(7, 3, FixtureAssets::KIND_COUNT),
                   FixtureAssets::FlatLevel(7, 3, FixtureAssets::KIND_COUNT)});
        ASSERT_NO_FATAL_FAILURE(StartGame());
        ASSERT_TRUE(ReachMenu());
    }

    // Seven taps without three alike: the level is lost and its loss page shown.
    void LoseByAFullDock()
    {
        for (int tap = 0; tap < DockBehavior::REGULAR_SLOTS_COUNT; ++tap)
        {
            ASSERT_TRUE(WaitForBoardInput()) << "tap " << tap;
            std::optional<BoardTile> tile = TileThatMakesNoMatch();
            ASSERT_TRUE(tile) << "no tile keeps the dock without three alike at tap " << tap;
            TapTile(*tile);
        }
        ASSERT_TRUE(session->StepUntil([] { return Shown<UIGameOver>(); }, 3.0));
    }

    // Plays the level to its win one tap at a time, each once the dock has settled (a player's pace,
    // not the harness's two frames a tap), always of the kind the dock holds most of.
    bool WinAtAPlayersPace(double maxSeconds)
    {
        auto settled = []
        {
            for (SlotBehavior* slot : DockBehavior::Slots())
                if (SlotCase* held = slot->Case(); held && (held->IsMoving() || held->IsBeingRemoved()))
                    return false;
            return true;
        };
        const double until = Time::UnscaledTime() + maxSeconds;
        while (!Shown<UIComplete>() && GameController::GetIsGameActive() && Time::UnscaledTime() < until)
        {
            std::vector<BoardTile> uncovered = UncoveredTiles();
            if (!session->StepUntil(settled, 2.0) || !WaitForBoardInput(2.0) || uncovered.empty())
            {
                session->Step();
                continue;
            }
            std::map<int, int> held;
            for (int kind : LevelController::GetDockKinds())
                ++held[kind];
            TapTile(*std::max_element(uncovered.begin(), uncovered.end(),
                                      [&](const BoardTile& a, const BoardTile& b)
                                      { return held[a.kind] < held[b.kind]; }));
        }
        return session->StepUntil([] { return Shown<UIComplete>(); }, 3.0);
    }

    // Waits for the button of the shown test advertisement and taps it.
    bool PressAd(const std::string& button)
    {
        if (!session->StepUntil([&] { return InterfaceLookup::AdButton(button).has_value(); }, 2.0))
            return false;
        session->Tap(*InterfaceLookup::AdButton(button));
        return true;
    }
};

TEST_F(AdsFlowTest, AWatchedReviveVideoReturnsThreeTilesAndTheLevelCanStillBeWon)
{
    ASSERT_TRUE(Press(UIMainMenu::PLAY_BUTTON));
    ASSERT_NO_FATAL_FAILURE(LoseByAFullDock());
    ASSERT_EQ(LevelController::GetDockKinds().size(), size_t(DockBehavior::REGULAR_SLOTS_COUNT));
    const size_t boardBefore = LevelController::GetBoardTiles().size();

    ASSERT_TRUE(Press(UIGameOver::REVIVE_BUTTON));
    ASSERT_TRUE(AdDummyController::Current()->IsRewardedVideoShown());
    EXPECT_TRUE(Shown<UIGameOver>()) << "the page waits under the video";
    ASSERT_TRUE(PressAd("reward"));

    ASSERT_TRUE(session->StepUntil([] { return GameController::GetIsGameActive(); }, 2.0));
    EXPECT_FALSE(AdDummyController::Current()->IsRewardedVideoShown());
    EXPECT_EQ(ShownPages(), std::vector<std::string>{"UIGame"});
    EXPECT_EQ(LevelController::GetDockKinds().size(), size_t(DockBehavior::REGULAR_SLOTS_COUNT - 3));
    EXPECT_TRUE(log.Contains("[AdsManager]: Reward received: True"));
    EXPECT_TRUE(
        session->StepUntil([&] { return LevelController::GetBoardTiles().size() == boardBefore + 3; }, 2.0))
        << "the three tiles fly back to the board";
    EXPECT_TRUE(WinAtAPlayersPace(60.0)) << "the revived level is played to its win";
}

TEST_F(AdsFlowTest, AClosedReviveVideoLeavesTheLossPageAsItWas)
{
    ASSERT_TRUE(Press(UIMainMenu::PLAY_BUTTON));
    ASSERT_NO_FATAL_FAILURE(LoseByAFullDock());
    const std::vector<int> dock = LevelController::GetDockKinds();

    ASSERT_TRUE(Press(UIGameOver::REVIVE_BUTTON));
    ASSERT_TRUE(PressAd("close"));
    session->StepFrames(30);
    EXPECT_EQ(ShownPages(), std::vector<std::string>{"UIGameOver"});
    EXPECT_EQ(LevelController::GetDockKinds(), dock);
    EXPECT_FALSE(GameController::GetIsGameActive());
    EXPECT_TRUE(log.Contains("[AdsManager]: Reward received: False"));
    EXPECT_TRUE(InterfaceLookup::PressableButton(UIGameOver::REVIVE_BUTTON).has_value())
        << "it can be tried again";
}

TEST_F(AdsFlowTest, AnInterstitialComesBeforeALevelOnlyOnceThePacingAllowsAndTheBoardWaitsUnderIt)
{
    EXPECT_TRUE(AdDummyController::Current()->IsBannerShown()) << "the menu shows the banner";
    ASSERT_TRUE(Press(UIMainMenu::PLAY_BUTTON));
    EXPECT_FALSE(AdDummyController::Current()->IsInterstitialShown()) << "not in the first 40 s";
    ASSERT_TRUE(WinAtAPlayersPace(60.0));

    session->StepSeconds(40.5 - Time::GameTime());
    ASSERT_TRUE(Press(UIComplete::NEXT_BUTTON));
    ASSERT_TRUE(session->StepUntil([] { return AdDummyController::Current()->IsInterstitialShown(); }, 2.0))
        << "the level's interstitial";
    ASSERT_TRUE(WaitForBoardInput());
    const size_t tiles = LevelController::GetBoardTiles().size();
    TapTile(UncoveredTiles().front());
    EXPECT_EQ(LevelController::GetBoardTiles().size(), tiles) << "the interstitial covers the board";

    ASSERT_TRUE(PressAd("close"));
    EXPECT_FALSE(AdDummyController::Current()->IsInterstitialShown());
    TapTile(UncoveredTiles().front());
    EXPECT_EQ(LevelController::GetBoardTiles().size(), tiles - 1);

    // Home within 30 s of the last one: no interstitial on the way to the menu.
    ASSERT_TRUE(WinAtAPlayersPace(60.0));
    ASSERT_TRUE(Press(UIComplete::HOME_BUTTON));
    ASSERT_TRUE(session->StepUntil([] { return Shown<UIMainMenu>(); }, 3.0));
    EXPECT_FALSE(AdDummyController::Current()->IsInterstitialShown());
    EXPECT_TRUE(AdDummyController::Current()->IsBannerShown());
}

} // namespace Orchardine::Testing
