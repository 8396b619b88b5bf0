/*
 * Takes the game from its menu through wins, losses, quits and pop-ups, and checks the coins and
 * lives along the way. The fixture freezes the wall clock, then starts the game with two levels:
 * index 0 falls to a few taps, index 1 is lost by doing nothing. The tests press named buttons and
 * step the session until a page shows, so a press relies on the page that the step before it left
 * open. Balances carry over within a test, which is why the expected numbers build on each other.
 */
#include "e2e/session/GameTest.h"

#include "core/reward/UIRewardPreviewItem.h"
#include "core/reward/UIRewardsPopup.h"
#include "e2e/support/SaveOnDisk.h"
#include "game/app/InterfaceLookup.h"
#include "game/flow/GameController.h"
#include "game/screens/EconomyLayouts.h"
#include "game/screens/UIComplete.h"
#include "game/screens/UIGame.h"
#include "game/screens/UIGameOver.h"
#include "game/screens/UIMainMenu.h"
#include "modules/currency/CurrencyController.h"
#include "modules/lives/LivesSystem.h"
#include "modules/lives/UIAddLivesPanel.h"
#include "modules/lives/UILevelQuitPopUp.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"

#include <algorithm>

namespace Orchardine::Testing
{
using namespace Platform;

namespace
{
int Coins()
{
    return CurrencyController::Get(CurrencyType::Coins);
}

// Log lines of a module used before it was created ("... is not initialized", "Not initialized").
int NotInitializedLines(const LogCapture& log)
{
    int count = 0;
    for (const LogEntry& entry : log.Entries())
    {
        std::string text = entry.message;
        // Lower case lets one search find both spellings.
        std::transform(text.begin(), text.end(), text.begin(), ::tolower);
        if (text.find("not initialized") != std::string::npos) ++count;
    }
    return count;
}
} // namespace

// The player's coins and lives through the game's own pages: a level that is won at once, and
// one of seven kinds on a two-second countdown that is lost by waiting.
class EconomyTest : public GameTest
{
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        // The wall clock stands still unless the test moves it (2024-06-11 10:00 UTC).
        Time::SetWallClock(
            [] { return std::chrono::system_clock::time_point(std::chrono::seconds(1718100000)); });
        // The clock is already frozen when the game starts, so what the modules read from it while
        // starting is the fixed time too.
        UseLevels({FixtureAssets::ThreeTileLevel(), FixtureAssets::SevenKindLevel(2)});
        ASSERT_NO_FATAL_FAILURE(StartGame());
        ASSERT_TRUE(ReachMenu());
    }

    void TearDown() override
    {
        // The session ends while the clock still stands. The clock is not part of the session, so
        // without the reset it would stay replaced for later tests.
        GameTest::TearDown();
        Time::SetWallClock(nullptr);
    }

    // The page shows and its slide-in has ended (a tap lands where its buttons stay).
    template <class Page> bool Opens()
    {
        // A page that does not show within three seconds gives false; the half second for the
        // slide is spent after a success.
        if (!session->StepUntil([] { return Shown<Page>(); }, 3.0)) return false;
        session->StepSeconds(0.5);
        return true;
    }

    // Fifteen seconds cover the loading of the level as well as its two-second countdown, so this
    // can follow directly on the press that starts the level.
    bool LoseByTheCountdown()
    {
        return session->StepUntil([] { return Shown<UIGameOver>(); }, 15.0);
    }
};

TEST_F(EconomyTest, AWinCreditsTheLevelsCoinsAndKeepsItsLifeOnDiskAtOnce)
{
    // A game without a save starts with 100 coins; the win below adds 20.
    EXPECT_EQ(Coins(), 100);
    ASSERT_TRUE(Press(UIMainMenu::PLAY_BUTTON));
    ASSERT_TRUE(WaitForBoardInput());
    // A level in play locks a life without lowering the count. A win unlocks it, while a loss or
    // leaving the level spends it.
    EXPECT_TRUE(LivesSystem::IsLocked());
    ASSERT_TRUE(PlayToWin(20.0));
    EXPECT_EQ(Coins(), 120);
    EXPECT_FALSE(LivesSystem::IsLocked());
    EXPECT_EQ(LivesSystem::Lives(), 5);

    // Shut on the win page: what is on disk already holds the coins and no life at stake.
    WaitForSaveWrites();
    // Read before the writes have ended, the file could still be an older one.
    SaveOnDisk save = SaveOnDisk::Read(data.Path());
    ASSERT_TRUE(save.read) << save.problem;
    // The whole record is compared, so an extra member fails as well as a wrong amount.
    EXPECT_EQ(save.Record("currency:0"), nlohmann::ordered_json::parse(R"({"amount":120})"));
    nlohmann::ordered_json lives = save.Record("Lives");
    EXPECT_EQ(SaveOnDisk::MemberNames(lives),
              (std::vector<std::string>{"LivesCount", "MaxLivesCount", "LifeLocked", "NewLifeDateBinary",
                                        "InfiniteLives", "InfiniteLivesDateBinary"}));
    // The fallbacks are values the test rejects, so a missing member fails instead of passing as a
    // default.
    EXPECT_EQ(lives.value("LivesCount", -1), 5);
    EXPECT_EQ(lives.value("LifeLocked", true), false);

    ASSERT_TRUE(Press(UIComplete::HOME_BUTTON));
    ASSERT_TRUE(session->StepUntil([] { return Shown<UIMainMenu>(); }, 2.0));
    EXPECT_EQ(LivesSystem::Lives(), 5);
    EXPECT_EQ(NotInitializedLines(log), 0) << "every module the game calls exists";
}

TEST_F(EconomyTest, LosingOrLeavingSpendsTheLifeAndWithoutLivesPlayOpensTheAddLivesPanel)
{
    ASSERT_TRUE(Press(UIMainMenu::PLAY_BUTTON));
    ASSERT_TRUE(PlayToWin(20.0));
    // The win cost no life, so the loss on the next level takes the count from 5 to 4.
    ASSERT_TRUE(Press(UIComplete::NEXT_BUTTON));
    ASSERT_TRUE(LoseByTheCountdown());
    EXPECT_EQ(LivesSystem::Lives(), 4);
    EXPECT_FALSE(LivesSystem::IsLocked());

    // Leaving a level asks first; staying keeps the life.
    ASSERT_TRUE(Press(UIGameOver::REPLAY_BUTTON));
    ASSERT_TRUE(WaitForBoardInput());
    ASSERT_TRUE(Press(UIGame::EXIT_BUTTON));
    ASSERT_TRUE(Opens<UILevelQuitPopUp>());
    ASSERT_TRUE(Press(EconomyLayouts::QUIT_CLOSE_BUTTON));
    EXPECT_TRUE(Shown<UIGame>());
    EXPECT_EQ(LivesSystem::Lives(), 4);
    ASSERT_TRUE(Press(UIGame::EXIT_BUTTON));
    ASSERT_TRUE(Press(EconomyLayouts::QUIT_CONFIRM_BUTTON));
    ASSERT_TRUE(session->StepUntil([] { return Shown<UIMainMenu>(); }, 3.0));
    // Confirming the quit costs as much as a loss: 4 becomes 3.
    EXPECT_EQ(LivesSystem::Lives(), 3);

    // Three losses take the count from 3 to 0. The first round starts from the menu that the quit
    // led to, the later ones from the loss page, so the button to press depends on the page shown.
    for (int lives = 3; lives > 0; --lives)
    {
        ASSERT_TRUE(Press(Shown<UIGameOver>() ? UIGameOver::REPLAY_BUTTON : UIMainMenu::PLAY_BUTTON))
            << lives;
        ASSERT_TRUE(LoseByTheCountdown()) << lives;
    }
    EXPECT_EQ(LivesSystem::Lives(), 0);
    ASSERT_TRUE(Press(UIGameOver::REPLAY_BUTTON));
    ASSERT_TRUE(Opens<UIAddLivesPanel>()) << "replay needs a life";
    EXPECT_FALSE(GameController::GetIsGameActive());
    // The panel closes back onto the loss page, from which the menu is reached to try its play
    // button without lives too.
    ASSERT_TRUE(Press(EconomyLayouts::ADD_LIVES_CLOSE_BUTTON));
    ASSERT_TRUE(Press(UIGameOver::MENU_BUTTON));
    ASSERT_TRUE(Press(UIMainMenu::PLAY_BUTTON));
    ASSERT_TRUE(Opens<UIAddLivesPanel>());

    // The refill costs its price; the level chosen starts at once.
    CurrencyController::Set(CurrencyType::Coins, EconomyLayouts::REFILL_PRICE + 5);
    // The balance is five coins above the price, so the 5 left over show that exactly the price
    // was taken.
    ASSERT_TRUE(Press(EconomyLayouts::REFILL_COINS_BUTTON));
    EXPECT_EQ(Coins(), 5);
    EXPECT_EQ(LivesSystem::Lives(), 5);
    ASSERT_TRUE(WaitForBoardInput());
    // The play refused for want of a life goes ahead without a second press, and on the second
    // level, which the earlier win opened.
    EXPECT_EQ(LevelController::LoadedLevelIndex(), 1);
    EXPECT_TRUE(LivesSystem::IsLocked());
}

TEST_F(EconomyTest, TheRefillRefusesWithoutSpendingWhenTheLivesAreFull)
{
    CurrencyController::Set(CurrencyType::Coins, 1000);
    // Both start as the opposite of what is expected at the end, so the last checks pass just when
    // the callback has run and given false.
    bool heard = false, gained = true;
    UIAddLivesPanel::Show(
        [&](bool value)
        {
            heard = true;
            gained = value;
        });
    ASSERT_TRUE(Opens<UIAddLivesPanel>());
    EXPECT_EQ(ShownText("Full"), "Your lives are full!");
    ASSERT_TRUE(Press(EconomyLayouts::REFILL_COINS_BUTTON));
    EXPECT_EQ(Coins(), 1000) << "nothing to refill";
    EXPECT_TRUE(Shown<UIAddLivesPanel>());
    // A refused refill leaves the panel open, and the caller hears nothing until it is closed.
    EXPECT_FALSE(heard);

    // A life above the capacity (a watched video) is not taken back by a refill either.
    LivesSystem::AddLife(1, true);
    ASSERT_TRUE(Press(EconomyLayouts::REFILL_COINS_BUTTON));
    // A refill that set the count to the capacity of five would lose the sixth life.
    EXPECT_EQ(LivesSystem::Lives(), 6);
    EXPECT_EQ(Coins(), 1000);

    ASSERT_TRUE(Press(EconomyLayouts::ADD_LIVES_CLOSE_BUTTON));
    EXPECT_TRUE(heard);
    EXPECT_FALSE(gained);
}

TEST_F(EconomyTest, TheMenusFreeGiftShowsWhatItGrantsThenCountsDown)
{
    ASSERT_TRUE(Press(EconomyLayouts::GIFT_BUTTON));
    ASSERT_TRUE(Opens<UIRewardsPopup>());
    std::vector<std::string> shown;
    for (UIRewardPreviewItem* item : UIController::GetPage<UIRewardsPopup>()->Items())
        shown.push_back(item->Text()->GetText());
    EXPECT_EQ(shown, (std::vector<std::string>{"+1", "50"}))
        << "lives first (sorting order 0), then coins (10)";
    // The gift is credited while its pop-up is still open: 100 + 50 coins and 5 + 1 lives.
    EXPECT_EQ(Coins(), 150);
    EXPECT_EQ(LivesSystem::Lives(), 6) << "a granted life may pass the capacity";

    ASSERT_TRUE(Press(EconomyLayouts::REWARDS_BACKGROUND));
    ASSERT_TRUE(session->StepUntil([] { return !Shown<UIRewardsPopup>(); }, 2.0));
    session->StepFrames(2);
    // Exactly four hours, however many frames have run since the gift, because the wall clock has
    // not moved.
    EXPECT_EQ(ShownText(EconomyLayouts::GIFT_BUTTON), "4:00:00");
    Time::MoveWallClock(1);
    session->StepFrames(1);
    EXPECT_EQ(ShownText(EconomyLayouts::GIFT_BUTTON), "3:59:59");
    EXPECT_FALSE(InterfaceLookup::PressableButton(EconomyLayouts::GIFT_BUTTON).has_value());
    // With the second moved above this makes 1 + 14399 = 14400 seconds, exactly four hours, so the
    // gift must be free when nothing is left and not a second later.
    Time::MoveWallClock(4 * 3600 - 1);
    session->StepFrames(2);
    EXPECT_EQ(ShownText(EconomyLayouts::GIFT_BUTTON), "FREE");
}

} // namespace Orchardine::Testing
