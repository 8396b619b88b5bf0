/*
 * Drives reward sets from the grant through the pop-up to the holders that wait for it, and checks
 * the free-gift timer against a clock the tests move. The shared set-up registers the test reward
 * with its view, builds a canvas with the pop-up page and starts the controller; each test then
 * makes a set and holders, grants, and reads counters, shown texts or the log. A grant with
 * previews opens the pop-up and the holders hear of it once that closes, while a grant without
 * previews reaches them at once. The timer tests add a saved claim date, found by the holder's id.
 */
#include "core/reward/RewardPreview.h"
#include "core/reward/RewardsHolder.h"
#include "core/reward/RewardsMap.h"
#include "core/reward/RewardsPopup.h"
#include "core/reward/SingleReward.h"
#include "core/reward/TimerRewardsHolder.h"
#include "core/reward/UIRewardPreviewItem.h"
#include "core/reward/UIRewardsPopup.h"
#include "core/ui/UIController.h"
#include "platform/core/GameObject.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/StoreFixture.h"

#include <gtest/gtest.h>

using namespace Orchardine;
using namespace Orchardine::Platform;
using Orchardine::Testing::StoreFixture;

namespace
{
// A reward that counts its grants and previews as its text (none without one).
class CountingReward : public Reward
{
public:
    // Without arguments the text is empty and the reward has no preview, which is how the tests
    // get a grant that opens no pop-up.
    CountingReward(std::string text = {}, int order = 0) : text(std::move(text)), order(order) {}
    void ApplyReward() override { ++applied; }
    RewardPreviewList GetRewardPreviews() const override
    {
        if (text.empty()) return {};
        return {std::make_shared<RewardPreview>(nullptr, text, order)};
    }
    // Reports a flag that a test flips by hand. Nothing announces the change, so a holder notices
    // it only when it looks again.
    bool CheckDisableState() const override { return soldOut; }

    std::string text;
    int order = 0;
    int applied = 0;
    bool soldOut = false;
};

// Counts the two calls a holder makes on its view: one when the view is bound to its reward, one
// when a grant is finished.
class CountingView : public RewardView
{
public:
    void OnInitialized() override { ++initialized; }
    void OnPurchased() override { ++purchased; }
    int initialized = 0;
    int purchased = 0;
};

// A holder granted by the test: it binds itself when first enabled, as every holder does.
class TestHolder : public RewardsHolder
{
protected:
    // Runs when the object becomes active, so the set and the views must be assigned before that
    // moment.
    void OnEnable() override { InitializeComponents(); }
};

// An interface with the rewards pop-up page over the game's start-up object.
class RewardsTest : public StoreFixture
{
protected:
    void SetUp() override
    {
        StoreFixture::SetUp();
        RewardsMap::Register<CountingReward, CountingView>();
        // Set before the canvas and its scaler are added, so that they start from a known portrait
        // size.
        Screen::SetSize(1080, 1920);
        GameObject* ui = GameObject::Create("UI");
        ui->AddComponent<RectTransform>();
        ui->AddComponent<Canvas>();
        ui->AddComponent<CanvasScaler>();
        controller = ui->AddComponent<UIController>();
        GameObject* page = GameObject::Create("UIRewardsPopup", &ui->GetTransform());
        page->AddComponent<RectTransform>()->Stretch();
        page->AddComponent<Canvas>();
        page->AddComponent<GraphicRaycaster>();
        popup = page->AddComponent<UIRewardsPopup>();
        // The background fills the page and carries the closing button. Tests invoke its click to
        // close the pop-up.
        GameObject* background = GameObject::Create("Background", &page->GetTransform());
        background->AddComponent<RectTransform>()->Stretch();
        background->AddComponent<Image>();
        popup->backgroundImage = background->AddComponent<Button>();
        GameObject* container = GameObject::Create("Rewards", &page->GetTransform());
        popup->rewardsContainerTransform = container->AddComponent<RectTransform>();
        popup->rewardsGridLayoutGroup = container->AddComponent<GridLayoutGroup>();
        // The lambda adds the parts to whatever root it is given and links the item to that root's
        // own text. It captures nothing, so it can still run after SetUp has returned.
        popup->rewardUITemplate = ObjectTemplate("Item",
                                                 [](GameObject& root)
                                                 {
                                                     root.AddComponent<RectTransform>();
                                                     root.AddComponent<CanvasGroup>();
                                                     auto* item = root.AddComponent<UIRewardPreviewItem>();
                                                     item->text = root.AddComponent<Text>();
                                                 });
        // Started last, when the page already has its button, container, grid and template linked.
        controller->Init();
        controller->InitPages();
    }

    // A holder of `set` with a view of the counting rewards, bound as it is enabled.
    TestHolder* MakeHolder(const std::shared_ptr<RewardsSet>& set, CountingView** view = nullptr)
    {
        GameObject* object = GameObject::Create("Holder");
        // Adding the component to an active object would run OnEnable at once, before the set and
        // the view are assigned. Switching the object on at the end binds the holder with both in
        // place.
        object->SetActive(false);
        auto* holder = object->AddComponent<TestHolder>();
        holder->rewardSet = set;
        auto owned = std::make_unique<CountingView>();
        // The raw pointer is taken before the move, since the holder owns the view afterwards. The
        // caller may use it only while the holder keeps the view.
        if (view) *view = owned.get();
        holder->rewardsView.push_back(std::move(owned));
        object->SetActive(true);
        return holder;
    }
    // Takes over the rewards without moving the objects themselves, so a raw pointer taken from
    // the vector before the call stays valid while the set holds that reward.
    static std::shared_ptr<RewardsSet> SetOf(std::vector<std::unique_ptr<Reward>> rewards)
    {
        auto set = std::make_shared<RewardsSet>();
        set->rewards = std::move(rewards);
        return set;
    }
    // Keeps the order of the pop-up's elements, so comparing the result checks the order as well
    // as the texts.
    std::vector<std::string> ShownTexts() const
    {
        std::vector<std::string> texts;
        for (UIRewardPreviewItem* item : popup->Items())
            texts.push_back(item->Text()->GetText());
        return texts;
    }

    UIController* controller = nullptr;
    // Must not be used once a test has destroyed the pop-up's object.
    UIRewardsPopup* popup = nullptr;
};

TEST_F(RewardsTest, TwoHoldersOfOneSetBothFinishTheirGrantOnceThePopupCloses)
{
    std::vector<std::unique_ptr<Reward>> rewards;
    rewards.push_back(std::make_unique<CountingReward>("+50"));
    auto* reward = static_cast<CountingReward*>(rewards.back().get());
    std::shared_ptr<RewardsSet> set = SetOf(std::move(rewards));
    CountingView* firstView = nullptr;
    CountingView* secondView = nullptr;
    TestHolder* first = MakeHolder(set, &firstView);
    TestHolder* second = MakeHolder(set, &secondView);
    EXPECT_EQ(firstView->initialized, 1);
    // Compares addresses: the view is bound to the set's own reward and not to a copy, so later
    // changes to that reward are visible through it.
    EXPECT_EQ(firstView->GetReward(), reward);
    int firstHeard = 0, secondHeard = 0;
    first->RewardReceived().Subscribe([&] { ++firstHeard; });
    second->RewardReceived().Subscribe([&] { ++secondHeard; });

    set->ApplyReward();
    // The reward is applied straight away and only once, although two holders share the set. Only
    // the word to the holders waits.
    EXPECT_EQ(reward->applied, 1);
    EXPECT_TRUE(popup->IsPageDisplayed());
    EXPECT_EQ(ShownTexts(), std::vector<std::string>{"+50"});
    EXPECT_EQ(firstHeard + secondHeard, 0) << "the holders wait for the pop-up";

    popup->backgroundImage->OnClick().Invoke(); // the player taps the dimmed screen
    // Time passes before the checks, so the test does not demand that the page closes within the
    // click itself.
    Step(0.35);
    EXPECT_FALSE(popup->IsPageDisplayed());
    EXPECT_EQ(firstHeard, 1);
    EXPECT_EQ(secondHeard, 1);
    EXPECT_EQ(firstView->purchased, 1);
    EXPECT_EQ(secondView->purchased, 1);

    // If a holder kept its wait from the first grant, this second closing would raise its counter
    // by two, to 3 instead of 2.
    set->ApplyReward(); // a later grant is heard once more, not twice
    popup->backgroundImage->OnClick().Invoke();
    Step(0.35);
    EXPECT_EQ(firstHeard, 2);
    EXPECT_EQ(secondHeard, 2);
}

TEST_F(RewardsTest, ASetWithoutPreviewsSkipsThePopup)
{
    std::vector<std::unique_ptr<Reward>> rewards;
    rewards.push_back(std::make_unique<CountingReward>());
    // Both the holder's binding and the grant meet this null and must pass over it without losing
    // the reward before it.
    rewards.push_back(nullptr); // an empty slot
    std::shared_ptr<RewardsSet> set = SetOf(std::move(rewards));
    CountingView* view = nullptr;
    TestHolder* holder = MakeHolder(set, &view);
    int heard = 0;
    holder->RewardReceived().Subscribe([&] { ++heard; });
    set->ApplyReward();
    // Checked with no click and no step of time in between: with nothing to show, the holder is
    // told before ApplyReward returns.
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(view->purchased, 1);
    EXPECT_FALSE(popup->IsPageDisplayed());
}

// One row of the table: how many previews are shown, the edge of the square grid cell and the
// scale of each element.
struct SizeCase
{
    int previews;
    float cell;
    float scale;
};
class PopupSize : public RewardsTest, public ::testing::WithParamInterface<SizeCase>
{
};

TEST_P(PopupSize, SevenElementsOrMoreShrink)
{
    RewardPreviewList previews;
    for (int i = 0; i < GetParam().previews; ++i)
        previews.push_back(std::make_shared<RewardPreview>(nullptr, std::to_string(i), 0));
    // An assertion that stops the test, because front() below would be undefined on an empty list.
    ASSERT_TRUE(RewardsPopup::Display(previews, nullptr));
    EXPECT_EQ(popup->Items().size(), size_t(GetParam().previews));
    EXPECT_EQ(popup->rewardsGridLayoutGroup->CellSize(), glm::vec2(GetParam().cell));
    EXPECT_FLOAT_EQ(popup->RewardItemScale(), GetParam().scale);
    // The scale must reach the element's transform as well as being reported by the pop-up.
    EXPECT_FLOAT_EQ(popup->Items().front()->GetTransform().LocalScale().x, GetParam().scale);
}

// The two rows sit on either side of the limit: 6 elements keep cells of 300 at full scale, 7 drop
// to cells of 200 at 0.8.
INSTANTIATE_TEST_SUITE_P(Table, PopupSize,
                         ::testing::Values(SizeCase{6, 300.0f, 1.0f}, SizeCase{7, 200.0f, 0.8f}));

TEST_F(RewardsTest, PreviewsShowInSortingOrderKeepingTheSetOrderAmongEquals)
{
    std::vector<std::unique_ptr<Reward>> rewards;
    rewards.push_back(std::make_unique<CountingReward>("coins", 10));
    rewards.push_back(std::make_unique<CountingReward>("life", 0));
    rewards.push_back(std::make_unique<CountingReward>("gems", 10));
    rewards.push_back(std::make_unique<CountingReward>("capacity", 0));
    std::shared_ptr<RewardsSet> set = SetOf(std::move(rewards));
    ASSERT_TRUE(RewardsPopup::Display(set->GetPreviews(), nullptr));
    // The orders 10, 0, 10, 0 put life and capacity first, then coins and gems. Within each pair
    // the set order remains, which needs a stable sort.
    EXPECT_EQ(ShownTexts(), (std::vector<std::string>{"life", "capacity", "coins", "gems"}));
    // A second display replaces the elements.
    ASSERT_TRUE(RewardsPopup::Display({std::make_shared<RewardPreview>(nullptr, "x", 0)}, nullptr));
    // A frame passes before the texts are read, so the old elements need not vanish within the
    // call.
    Frames(1);
    EXPECT_EQ(ShownTexts(), std::vector<std::string>{"x"});
    EXPECT_FALSE(RewardsPopup::Display({}, nullptr)) << "nothing to show";
}

TEST_F(RewardsTest, AHolderHidesWhenARewardCanNoLongerBeGranted)
{
    std::vector<std::unique_ptr<Reward>> rewards;
    rewards.push_back(std::make_unique<CountingReward>("one"));
    auto* reward = static_cast<CountingReward*>(rewards.back().get());
    std::shared_ptr<RewardsSet> set = SetOf(std::move(rewards));
    CountingView* view = nullptr;
    TestHolder* holder = MakeHolder(set, &view);
    // This holder stands under no page, so the test itself tells it that its page is shown.
    holder->OnPageStateChanged(true);
    reward->soldOut = true;
    Frames(1);
    EXPECT_TRUE(holder->GetGameObject().ActiveSelf()) << "only a dirty holder looks again";
    // The mark is set on the view and not on the holder, so this also checks that a view passes it
    // on to the holder that owns it.
    view->MarkAsDirty();
    Frames(1);
    EXPECT_FALSE(holder->GetGameObject().ActiveSelf());
}

TEST_F(RewardsTest, WithoutAPopupOrASetTheFrameworkReportsAndGoesOn)
{
    // The frame after this lets the destruction finish, so that the next display finds no pop-up
    // registered.
    GameObject::Destroy(&popup->GetGameObject());
    Frames(1);
    EXPECT_FALSE(RewardsPopup::Display({std::make_shared<RewardPreview>(nullptr, "x", 0)}, nullptr));
    EXPECT_TRUE(log.Contains("[RewardsPopup] No IRewardsPopup registered. Skipping popup display."));

    GameObject* object = GameObject::Create("Unlinked");
    // The object is active here, so OnEnable runs inside AddComponent, before any set could be
    // linked.
    object->AddComponent<TestHolder>();
    EXPECT_TRUE(log.Contains("Rewards Set isn't linked!"));

    // A reward without a view is still granted; the log entry names the reward's type so that the
    // missing link can be found.
    SingleReward single;
    single.reward = std::make_unique<CountingReward>();
    single.ApplyReward();
    EXPECT_EQ(static_cast<CountingReward&>(*single.reward).applied, 1);
    EXPECT_TRUE(log.Contains(
        "[SingleReward] rewardView is null for reward 'CountingReward'. Assign a view in the Inspector."));
}

// The free-gift timer: claimed at 10:00 with a 60-minute timer.
class TimerHolderTest : public RewardsTest
{
protected:
    // Builds a complete timer holder on an inactive object and switches it on last, because the
    // id, duration, button and text are read from then on.
    TimerRewardsHolder* MakeTimer(const std::string& saveID)
    {
        GameObject* object = GameObject::Create("Gift");
        object->SetActive(false);
        auto* holder = object->AddComponent<TimerRewardsHolder>();
        std::vector<std::unique_ptr<Reward>> rewards;
        // A reward without text opens no pop-up, so a click on the button finishes the grant at
        // once.
        rewards.push_back(std::make_unique<CountingReward>());
        holder->rewardSet = SetOf(std::move(rewards));
        holder->saveID = saveID;
        holder->timerDurationInMinutes = 60;
        GameObject* buttonObject = GameObject::Create("Button", &object->GetTransform());
        buttonObject->AddComponent<RectTransform>();
        holder->button = buttonObject->AddComponent<Button>();
        holder->timerText = GameObject::Create("Text", &buttonObject->GetTransform())->AddComponent<Text>();
        object->SetActive(true);
        holder->OnPageStateChanged(true); // as on a shown page
        return holder;
    }
    static std::string Shown(TimerRewardsHolder* holder) { return holder->timerText->GetText(); }
};

TEST_F(TimerHolderTest, ANeverClaimedTimerIsFreeThenCountsDownFromTheClaim)
{
    TimerRewardsHolder* gift = MakeTimer("gift");
    // Each change of the clock in this test is followed by a frame, which brings the text and the
    // button up to date.
    Frames(1);
    EXPECT_EQ(Shown(gift), "FREE");
    EXPECT_TRUE(gift->button->Interactable());
    gift->button->OnClick().Invoke();
    auto* reward = static_cast<CountingReward*>(gift->rewardSet->rewards[0].get());
    EXPECT_EQ(reward->applied, 1);
    // The claim date is saved under this prefix plus the holder's id. Changing the prefix would
    // make existing claims unreachable.
    auto record = SaveController::GetSaveObject<SimpleLongSave>("TimerProduct_gift");
    EXPECT_EQ(TimeUtils::FromBinary(record->value), Now());

    // One second after the claim 3600 - 1 = 3599 seconds remain, which is 59:59.
    MoveClock(1);
    Frames(1);
    EXPECT_EQ(Shown(gift), "59:59");
    EXPECT_FALSE(gift->button->Interactable());
    gift->button->OnClick().Invoke(); // a click while counting grants nothing
    EXPECT_EQ(reward->applied, 1);

    // The clock now stands 7199 seconds before the claim. Uncapped, 3600 + 7199 = 10799 seconds
    // would show as 2:59:59.
    MoveClock(-7200); // the clock moved back: never longer than the timer
    Frames(1);
    EXPECT_EQ(Shown(gift), "1:00:00");
    // From 7199 seconds before the claim this leads to 3601 seconds after it, one second past the
    // timer.
    MoveClock(7200 + 3600);
    Frames(1);
    EXPECT_EQ(Shown(gift), "FREE");

    // The claim date is kept: a new holder of the same id goes on counting.
    gift->button->OnClick().Invoke();
    // Of the 3600 seconds 600 are gone, which leaves 3000, or 50:00.
    MoveClock(600);
    TimerRewardsHolder* again = MakeTimer("gift");
    Frames(1);
    EXPECT_EQ(Shown(again), "50:00");
}

TEST_F(TimerHolderTest, AHolderWithoutAnIdReportsItAndDoesNothing)
{
    // Without an id there is no key of its own to keep a claim under, so the holder stays
    // uninitialised. The log names the object as MakeTimer does.
    TimerRewardsHolder* gift = MakeTimer("");
    EXPECT_TRUE(
        log.Contains("[TimerRewardsHolder] saveID is empty on 'Gift'. Assign a unique ID in the Inspector."));
    EXPECT_FALSE(gift->IsInitialized());
}

struct RemainingCase
{
    int seconds;
    const char* text;
};
// Needs no interface or clock, since the formatting is static and depends on the duration alone.
class TimerText : public ::testing::TestWithParam<RemainingCase>
{
};

TEST_P(TimerText, ShowsHoursInTotalOnlyWhenThereAreAny)
{
    EXPECT_EQ(TimerRewardsHolder::FormatRemaining(std::chrono::seconds(GetParam().seconds)), GetParam().text);
}

// 3903 is 1 hour, 5 minutes and 3 seconds; 3599 is the last value without an hour. Minutes are
// padded to two digits, hours are not, and 25 hours stay 25 instead of turning into a day.
INSTANTIATE_TEST_SUITE_P(Table, TimerText,
                         ::testing::Values(RemainingCase{3903, "1:05:03"}, RemainingCase{249, "04:09"},
                                           RemainingCase{3599, "59:59"},
                                           RemainingCase{25 * 3600 + 303, "25:05:03"}));

} // namespace
