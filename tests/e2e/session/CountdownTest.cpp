/*
 * Plays levels with a countdown and checks what the timer shows, how a pause holds it, and that a
 * loss reported twice in one frame counts once. StartTimedLevel listens for opened pages and for
 * the end of frames, so the text at the moment of showing and its later changes land in two shared
 * members that the tests read. The frame listener stays on after the start and is removed in
 * TearDown while the engine still exists. The double-loss test fills the dock to one tile short,
 * runs up to the critical frame and then steps that frame alone.
 */
#include "e2e/session/GameTest.h"

#include "core/ui/PageData.h"
#include "core/ui/UIPage.h"
#include "game/flow/GameController.h"
#include "game/level/dock/DockBehavior.h"
#include "game/level/dock/SlotBehavior.h"
#include "game/screens/TimerVisualiser.h"
#include "game/screens/UIGame.h"
#include "game/screens/UIGameOver.h"
#include "game/screens/UIMainMenu.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectTemplate.h"
#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Orchardine::Testing
{
using namespace Platform;

namespace
{
// A pop-up that stops the game's time while it is open (the game's own, such as settings, come later).
class PausePopup : public UIPage
{
public:
    bool IsPopup() const override { return true; }
    // Open, this page must bring the time scale to 0; the test checks that one frame after the
    // show.
    bool IsPausePopup() const override { return true; }
    void Init() override {}
    // There is no slide to wait for, so opening and closing are reported within the call that
    // shows or hides the page.
    void OnShow() override { NotifyOpened(); }
    void OnHide() override { NotifyClosed(); }
};

// Needs a started game, because the page is added to the running controller. An ASSERT leaves just
// this function, so callers wrap it in ASSERT_NO_FATAL_FAILURE.
void AddPausePopupTemplate()
{
    UIController* ui = UIController::Instance();
    ASSERT_NE(ui, nullptr);
    PageData page;
    page.pageType = typeid(PausePopup);
    page.pageTemplate = ObjectTemplate("PausePopup",
                                       [](GameObject& root)
                                       {
                                           root.AddComponent<RectTransform>();
                                           root.AddComponent<Canvas>();
                                           root.AddComponent<GraphicRaycaster>();
                                           root.AddComponent<PausePopup>();
                                       });
    ui->cachedPages.pages.push_back(page);
    // Runs over the list with the new entry in it, so it comes after the push and before the first
    // ShowPage<PausePopup>.
    ui->cachedPages.Init(*ui);
}

// Gives "(hidden)" when the page, the widget or its label is missing or the widget is inactive. A
// timer that vanishes is thus recorded as a change of text.
std::string TimerText()
{
    UIGame* game = UIController::GetPage<UIGame>();
    TimerVisualiser* widget = game ? game->GameplayTimer() : nullptr;
    if (!widget || !widget->GetGameObject().ActiveInHierarchy() || !widget->timerText) return "(hidden)";
    return widget->timerText->GetText();
}

} // namespace

class CountdownTest : public GameTest
{
protected:
    void StartTimedLevel(int seconds)
    {
        UseLevels({FixtureAssets::SevenKindLevel(seconds)});
        ASSERT_NO_FATAL_FAILURE(StartGame());
        ASSERT_TRUE(ReachMenu());
        // Subscribed before the press, so the text is taken as the page opens, before a frame has
        // been counted off it.
        int subscription = UIController::PageOpened.Subscribe(
            [this](UIPage& page, std::type_index)
            {
                if (dynamic_cast<UIGame*>(&page)) textWhenShown = TimerText();
            });
        // Every reading of the widget from the frame it was shown on.
        frameSubscription = session->GetEngine().frameEnded.Subscribe(
            [this]
            {
                std::string now = TimerText();
                // An empty textWhenShown means the page has not opened yet, so nothing is
                // recorded. The first text is compared with that one, later texts with the last
                // reading: 01:05, 01:04, 01:04 after a show at 01:05 leaves the single entry
                // 01:04.
                if (!textWhenShown.empty() &&
                    now != (readings.empty() ? textWhenShown : readings.back().second))
                    readings.emplace_back(Time::UnscaledTime(), now);
            });
        bool pressed = Press(UIMainMenu::PLAY_BUTTON);
        // Removed before the asserts, which return at once: PageOpened does not belong to this
        // fixture and would keep a callback into it.
        UIController::PageOpened.Unsubscribe(subscription);
        ASSERT_TRUE(pressed);
        ASSERT_TRUE(Shown<UIGame>());
    }

    void TearDown() override
    {
        // After a failed start there is no engine to unsubscribe from. The base TearDown destroys
        // the session, so this has to come first.
        if (session && session->Started()) session->GetEngine().frameEnded.Unsubscribe(frameSubscription);
        GameTest::TearDown();
    }

    // Dereferences the timer at once, so a level with a countdown must be loaded.
    static GameplayTimer& Countdown() { return *LevelController::GetGameplayTimer(); }

    std::string textWhenShown;
    std::vector<std::pair<double, std::string>> readings; // (time, text) of each change after the show
    int frameSubscription = 0;
};

TEST_F(CountdownTest, SixtyFiveSecondsReadOneOFiveWhenShownAndTickOncePerWholeSecond)
{
    ASSERT_NO_FATAL_FAILURE(StartTimedLevel(65));
    EXPECT_EQ(textWhenShown, "01:05");

    // The first change comes after one frame and three more follow a second apart, about three
    // seconds in all.
    ASSERT_TRUE(session->StepUntil([&] { return readings.size() >= 4; }, 4.0));
    EXPECT_EQ(readings[0].second, "01:04"); // 64.98 s left after the first frame
    EXPECT_EQ(readings[1].second, "01:03");
    EXPECT_EQ(readings[2].second, "01:02");
    EXPECT_EQ(readings[3].second, "01:01");
    // Changes are seen at the end of a frame, so an interval may be one frame of 1/60 s off; the
    // extra half frame absorbs rounding. From 0.975 to 1.025 s passes.
    for (size_t i = 1; i < readings.size(); ++i)
        EXPECT_NEAR(readings[i].first - readings[i - 1].first, 1.0, 1.5 / 60.0) << readings[i].second;
}

TEST_F(CountdownTest, PausePopupStopsTheCountdownUntilItCloses)
{
    ASSERT_NO_FATAL_FAILURE(StartTimedLevel(65));
    ASSERT_TRUE(WaitForBoardInput());
    ASSERT_NO_FATAL_FAILURE(AddPausePopupTemplate());

    ASSERT_NE(UIController::ShowPage<PausePopup>(), nullptr);
    // One frame for the pause to take hold; the values to compare are read after it.
    session->Step();
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    const float stoppedAt = Countdown().CurrentTime();
    const std::string shown = TimerText();
    session->StepSeconds(3.0);
    // Floats can be compared exactly here, since a frame at time scale 0 takes nothing off the
    // countdown.
    EXPECT_EQ(Countdown().CurrentTime(), stoppedAt);
    EXPECT_EQ(TimerText(), shown);
    EXPECT_TRUE(Countdown().IsActive());

    UIController::HidePage<PausePopup>();
    session->Step();
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    session->StepSeconds(1.5);
    // The 1.5 s count from the stopped value; the 3 s spent paused must not appear. Two frames of
    // slack cover the one in which the time scale returns to 1.
    EXPECT_NEAR(Countdown().CurrentTime(), stoppedAt - 1.5f, 2.0f / 60.0f);
    // More than a second has gone, so the whole second shown has changed, whatever fraction the
    // pause stopped at.
    EXPECT_NE(TimerText(), shown);
}

// Two loss notices in one frame: the seventh tile filling the dock in a frame in which the dock's
// own every-15th-frame check also finds it full, or in the frame in which the countdown runs out.
struct DoubleLossCase
{
    const char* name;
    int timerSeconds; // 0: no countdown; the seventh press lands on a frame of the dock's check
};

class DoubleLossTest : public CountdownTest, public ::testing::WithParamInterface<DoubleLossCase>
{
};

TEST_P(DoubleLossTest, LosesOnce)
{
    const DoubleLossCase& loss = GetParam();
    if (loss.timerSeconds > 0)
    {
        ASSERT_NO_FATAL_FAILURE(StartTimedLevel(loss.timerSeconds));
    }
    else
    {
        UseLevels({FixtureAssets::SevenKindLevel(0)});
        ASSERT_NO_FATAL_FAILURE(StartGame());
        ASSERT_TRUE(ReachMenu());
        ASSERT_TRUE(Press(UIMainMenu::PLAY_BUTTON));
    }
    // The difference is checked later, not the total. Without a recording backend Plays gives -1
    // both times, and a difference of 0 fails the test.
    const int failedBefore = Plays("level_failed");
    // Stops one tile short of a full dock: with seven places, tap runs from 0 to 5. A match would
    // empty places again, so tiles that complete one are passed over.
    for (int tap = 0; tap + 1 < DockBehavior::REGULAR_SLOTS_COUNT; ++tap)
    {
        ASSERT_TRUE(WaitForBoardInput());
        std::optional<BoardTile> tile = TileThatMakesNoMatch();
        ASSERT_TRUE(tile);
        TapTile(*tile);
    }
    ASSERT_TRUE(WaitForBoardInput());
    std::optional<BoardTile> seventh = TileThatMakesNoMatch();
    ASSERT_TRUE(seventh);

    // Up to the frame before the one of both notices.
    if (loss.timerSeconds > 0)
        ASSERT_TRUE(session->StepUntil([] { return Countdown().CurrentTime() <= Time::DeltaTime(); }, 10.0));
    else
        ASSERT_TRUE(session->StepUntil(
            [] { return (Time::FrameCount() + 1) % DockBehavior::FILLED_CHECK_INTERVAL == 0; }, 1.0));
    // With a countdown, one frame's time or less is left, so the next step ends it. Without one,
    // the next frame's number is a multiple of the check interval: at 15, the wait ends on frame
    // 44, because 45 % 15 is 0.
    ASSERT_TRUE(GameController::GetIsGameActive()) << "lost before the frame of both notices";
    ASSERT_EQ(LevelController::GetDockKinds().size(), size_t(DockBehavior::REGULAR_SLOTS_COUNT - 1));

    int gameOverShown = 0;
    int subscription = UIController::PageOpened.Subscribe(
        [&](UIPage& page, std::type_index)
        {
            if (dynamic_cast<UIGameOver*>(&page)) ++gameOverShown;
        });
    // Queued instead of going through TapTile, which steps two frames; the press and the other
    // notice must share the one frame stepped here.
    QueueTileTap(*seventh);
    session->Step();
    EXPECT_FALSE(GameController::GetIsGameActive());
    if (loss.timerSeconds > 0)
    {
        EXPECT_FALSE(Countdown().IsActive());
        EXPECT_EQ(Countdown().CurrentTime(), 0.0f);
    }
    else
    {
        EXPECT_EQ(LevelController::GetDockKinds().size(), size_t(DockBehavior::REGULAR_SLOTS_COUNT));
    }
    // Leaves time for a second sound or a second opening of the page to happen and be counted.
    session->StepSeconds(1.5);
    UIController::PageOpened.Unsubscribe(subscription);
    EXPECT_EQ(Plays("level_failed") - failedBefore, 1);
    EXPECT_EQ(gameOverShown, 1);
    EXPECT_EQ(ShownPages(), std::vector<std::string>{"UIGameOver"});
}

// Six seconds leave room for the first six presses before the countdown is nearly out. The case
// names become part of the test names, where gtest accepts no spaces or dashes.
INSTANTIATE_TEST_SUITE_P(Notices, DoubleLossTest,
                         ::testing::Values(DoubleLossCase{"FullDockAndTheDockCheck", 0},
                                           DoubleLossCase{"FullDockAndTheCountdown", 6}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace Orchardine::Testing
