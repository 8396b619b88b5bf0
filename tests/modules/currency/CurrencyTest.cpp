/*
 * Exercises the currency module from bottom to top: number formatting, balances, then the UI and
 * rewards that move them. Start fills a one-coin database and builds a controller on it, after
 * which the tests act through the controller's static functions, so they share a single active
 * controller. Balances live in save records that outlast a controller, which is how a later start
 * is played within one test. UI tests assemble their components on game objects and check that a
 * balance change reaches them through the controller's notifications.
 */
#include "modules/currency/CurrencyAmount.h"
#include "modules/currency/CurrencyController.h"
#include "modules/currency/CurrencyDatabase.h"
#include "modules/currency/CurrencyHelper.h"
#include "modules/currency/CurrencyReward.h"
#include "modules/currency/CurrencyRewardsHolder.h"
#include "modules/currency/CurrencyRewardView.h"
#include "modules/currency/CurrencyUIPanelSimple.h"
#include "modules/currency/UICurrencyButton.h"
#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRegistry.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/StoreFixture.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Orchardine;
using Orchardine::Platform::GameObject;
using Orchardine::Testing::StoreFixture;

struct FormatCase
{
    int value;
    const char* text;
};
class CurrencyFormat : public ::testing::TestWithParam<FormatCase>
{
};
TEST_P(CurrencyFormat, ShortensLargeAmounts)
{
    EXPECT_EQ(CurrencyHelper::Format(GetParam().value), GetParam().text);
}
// Larger values keep about three significant digits and drop trailing zeros: 1234 gives 1.23K,
// 12345 gives 12.3K and 123456 gives 123K. Decimals are rounded, so 1999999 becomes 2M, but 999999
// stays 999K and does not turn into 1000K. Values below 1000 are written out in full, and so is a
// negative one such as -25000.
INSTANTIATE_TEST_SUITE_P(Table, CurrencyFormat,
                         ::testing::Values(FormatCase{999, "999"}, FormatCase{1000, "1K"},
                                           FormatCase{1234, "1.23K"}, FormatCase{1500, "1.5K"},
                                           FormatCase{12000, "12K"}, FormatCase{12345, "12.3K"},
                                           FormatCase{123456, "123K"}, FormatCase{999999, "999K"},
                                           FormatCase{1999999, "2M"}, FormatCase{2147483647, "2.15B"},
                                           FormatCase{0, "0"}, FormatCase{-25000, "-25000"}));

// Index 5 is the last suffix; an index on either side of the table gives an empty text and does
// not read past its ends.
TEST(CurrencyHelper, DigitsOutsideTheTableAreEmpty)
{
    EXPECT_EQ(CurrencyHelper::GetDigits(-1), "");
    EXPECT_EQ(CurrencyHelper::GetDigits(5), "Qa");
    EXPECT_EQ(CurrencyHelper::GetDigits(6), "");
}

namespace
{
// A coins database on the game's save store.
class CurrencyTest : public StoreFixture
{
protected:
    void TearDown() override
    {
        // The controller has to end before the base fixture takes down what the controller was
        // running on.
        controller.reset();
        StoreFixture::TearDown();
    }

    static CurrencyDatabase Coins(int defaultAmount)
    {
        CurrencyDatabase database;
        Currency coins;
        coins.currencyType = CurrencyType::Coins;
        coins.defaultAmount = defaultAmount;
        coins.icon = "ui/coin";
        database.currencies.push_back(coins);
        return database;
    }
    void Start(int defaultAmount = 100)
    {
        // The old controller goes first for two reasons: a second one is refused while another is
        // alive, and the assignment below replaces the currencies that the old one points into.
        controller.reset();
        database = Coins(defaultAmount);
        controller = std::make_unique<CurrencyController>(database);
    }

    // Declared before the controller and therefore destroyed after it. The controller hands out
    // pointers to the entries in this database, so the database must live longer.
    CurrencyDatabase database;
    std::unique_ptr<CurrencyController> controller;
};

TEST_F(CurrencyTest, ANewPlayerGetsTheDefaultAndLaterStartsKeepTheStoredBalance)
{
    Start(100);
    EXPECT_EQ(CurrencyController::Get(CurrencyType::Coins), 100);
    CurrencyController::Add(CurrencyType::Coins, 20, "Win");
    // The record already shows 100 + 20 = 120 with no explicit save in between. The next Start
    // finds this record and takes its amount, so the default of 500 has no effect.
    auto record = SaveController::GetSaveObject<Currency::Save>("currency:0");
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->amount, 120);

    Start(500); // the asset's default changed meanwhile
    EXPECT_EQ(CurrencyController::Get(CurrencyType::Coins), 120);
}

TEST_F(CurrencyTest, ListenersHearEachChangeWithItsDifferenceAndSetTellsZero)
{
    Start(100);
    std::vector<std::pair<int, int>> heard; // (balance, difference)
    // The callback captures a local vector by reference, so the returned number is needed to end
    // the subscription before that vector goes away.
    int subscription = CurrencyController::SubscribeGlobalCallback(
        [&](Currency& currency, int difference) { heard.emplace_back(currency.Amount(), difference); });
    CurrencyController::Add(CurrencyType::Coins, 30, "");
    CurrencyController::Substract(CurrencyType::Coins, 200, "RefillLives");
    CurrencyController::Set(CurrencyType::Coins, 1500);
    // The differences are signed: 100 + 30 = 130, then 130 - 200 = -70, which also shows that a
    // subtraction may take the balance below zero. Set reports 0 even though the balance jumps
    // from -70 to 1500.
    EXPECT_EQ(heard, (std::vector<std::pair<int, int>>{{130, 30}, {-70, -200}, {1500, 0}}));
    CurrencyController::UnsubscribeGlobalCallback(subscription);
    CurrencyController::Add(CurrencyType::Coins, 1, "");
    EXPECT_EQ(heard.size(), 3u);
    EXPECT_EQ(CurrencyController::GetCurrency(CurrencyType::Coins)->AmountFormatted(), "1.5K");
    // The Add after unsubscribing made the balance 1501. An amount equal to the balance counts as
    // affordable; one more does not.
    EXPECT_FALSE(CurrencyController::HasAmount(CurrencyType::Coins, 1502));
    EXPECT_TRUE(CurrencyController::HasAmount(CurrencyType::Coins, 1501));
}

TEST_F(CurrencyTest, ABalanceStopsAtTheLimitsOfItsRecord)
{
    Start(2147483000);
    // The sum would be 2147484000, which is 353 above the largest int. The balance stops at that
    // limit and does not wrap round to a negative number.
    CurrencyController::Add(CurrencyType::Coins, 1000, "");
    EXPECT_EQ(CurrencyController::Get(CurrencyType::Coins), 2147483647);
}

TEST_F(CurrencyTest, ADuplicateTypeAndASecondControllerAreRefused)
{
    database = Coins(100);
    database.currencies.push_back(database.currencies.front());
    // The copy gets another default so that the two entries can be told apart. The first entry
    // wins: the lookup returns its address, and the balance below is its 100, not 7.
    database.currencies.back().defaultAmount = 7;
    controller = std::make_unique<CurrencyController>(database);
    EXPECT_TRUE(log.Contains("[CurrencyController]: Currency with type Coins added to database twice!"));
    EXPECT_EQ(CurrencyController::GetCurrency(CurrencyType::Coins), &database.currencies[0]);

    CurrencyDatabase other = Coins(1);
    // Built while the first controller is still alive, which the constructor reports as an error;
    // the balance can still be read as 100 afterwards.
    CurrencyController second(other);
    EXPECT_TRUE(log.Contains("[CurrencyController]: Already initialized."));
    EXPECT_EQ(CurrencyController::Get(CurrencyType::Coins), 100);
}

TEST_F(CurrencyTest, WithoutAControllerEveryOperationLogsAndAnswersNothing)
{
    const char* message = "[CurrencyController]: Not initialized. Add CurrencyInitModule to the "
                          "ProjectInitSettings modules list.";
    CurrencyController::Add(CurrencyType::Coins, 5, "");
    EXPECT_EQ(CurrencyController::Get(CurrencyType::Coins), 0);
    // Even an amount of 0 is refused here: with no controller the answer is false, not a
    // comparison with a balance of 0.
    EXPECT_FALSE(CurrencyController::HasAmount(CurrencyType::Coins, 0));
    CurrencyController::UnsubscribeGlobalCallback(3); // silent
    // Add, Get and HasAmount log once each, which makes three; unsubscribing adds nothing to the
    // count.
    EXPECT_EQ(log.Count(Platform::LogLevel::Error, message), 3);
    EXPECT_FALSE(CurrencyController::IsInitialized());
}

TEST_F(CurrencyTest, TheBalanceDisplayRedrawsOnChangesFormattedOrPlain)
{
    Start(1500);
    auto makePanel = [](bool formatted)
    {
        GameObject* object = GameObject::Create("Panel");
        // The object stays inactive until the format flag and the text are set, so the panel first
        // becomes active with both in place and can draw the balance at once.
        object->SetActive(false);
        object->AddComponent<Platform::RectTransform>();
        auto* panel = object->AddComponent<CurrencyUIPanelSimple>();
        panel->useFormattedAmount = formatted;
        panel->text = GameObject::Create("Text", &object->GetTransform())->AddComponent<Platform::Text>();
        object->SetActive(true);
        return panel;
    };
    CurrencyUIPanelSimple* formatted = makePanel(true);
    CurrencyUIPanelSimple* plain = makePanel(false);
    EXPECT_EQ(formatted->Text()->GetText(), "1.5K");
    EXPECT_EQ(plain->Text()->GetText(), "1500");
    // 1500 + 10500 = 12000, shown as 12K by one panel and as 12000 by the other. The plain panel
    // keeps that text after the next coin because it was disabled first.
    CurrencyController::Add(CurrencyType::Coins, 10500, "");
    EXPECT_EQ(formatted->Text()->GetText(), "12K");
    plain->Disable();
    CurrencyController::Add(CurrencyType::Coins, 1, "");
    EXPECT_EQ(plain->Text()->GetText(), "12000") << "a disabled display stops listening";
    // This panel is still listening when it is destroyed. The Add after the next frame would
    // therefore call into a dead object if destruction did not end the subscription.
    GameObject::Destroy(&formatted->GetGameObject());
    GameObject::Destroy(&plain->GetGameObject());
    Frames(1);
    CurrencyController::Add(CurrencyType::Coins, 1, ""); // no listener is left behind
}

TEST_F(CurrencyTest, TheBuyButtonTakesThePriceAndTurnsDisabledWhenTheBalanceFallsShort)
{
    Start(250);
    GameObject* object = GameObject::Create("Buy");
    object->AddComponent<Platform::RectTransform>();
    auto* image = object->AddComponent<Platform::Image>();
    auto* button = object->AddComponent<Platform::Button>();
    auto* group = object->AddComponent<Platform::CanvasGroup>();
    auto* buy = object->AddComponent<UICurrencyButton>();
    buy->button = button;
    buy->buttonImage = image;
    buy->textAndIconCanvasGroup = group;
    buy->buttonText = GameObject::Create("Price", &object->GetTransform())->AddComponent<Platform::Text>();
    // A price of 1200 against a balance of 250 must show at once: Init writes the shortened price,
    // blocks the button, fades the text and icon group and changes the image colour.
    buy->Init(CurrencyAmount(CurrencyType::Coins, 1200));
    EXPECT_EQ(buy->buttonText->GetText(), "1.2K");
    EXPECT_FALSE(button->Interactable());
    EXPECT_FLOAT_EQ(group->Alpha(), 0.6f);
    EXPECT_EQ(image->GetColor(), buy->disabledButtonColor);

    // This form of Init changes just the price; the currency stays the coins given before, as the
    // purchase below shows.
    buy->Init(200);
    EXPECT_TRUE(button->Interactable());
    int purchases = 0;
    buy->Purchased.Subscribe([&] { ++purchases; });
    // Invoking the click event stands in for a press. It takes 200 from 250, and the remaining 50
    // no longer covers the same price, so the button turns itself off without another Init.
    button->OnClick().Invoke();
    EXPECT_EQ(purchases, 1);
    EXPECT_EQ(CurrencyController::Get(CurrencyType::Coins), 50);
    EXPECT_FALSE(button->Interactable()) << "the spend itself turned it off";
    EXPECT_FLOAT_EQ(group->Alpha(), 0.6f);
}

TEST_F(CurrencyTest, RewardPreviewsTakeTheFirstOverrideAboveTheAmount)
{
    Start(0);
    for (const char* name : {"test/pile", "test/chest"})
        Platform::SpriteRegistry::Register(std::make_shared<const Platform::Sprite>(
            name, Platform::Texture::FromRgba(2, 2, std::vector<std::uint8_t>(16, 255), name),
            Platform::PixelRect{0, 0, 2, 2}));
    Currency& coins = database.currencies[0];
    coins.previewSettings.emplace();
    coins.previewSettings->overrides = {{100, "test/pile"}, {1000, "test/chest"}};
    // Start ran before these preview settings existed, so the currency is initialised again once
    // they are filled in and the sprites they name are registered.
    coins.Init();
    const CurrencyRewardPreviewSettings& settings = *coins.PreviewSettings();
    // The search runs in list order and stops at the first override whose limit is strictly
    // greater than the amount, which is why the limits are listed in rising order.
    auto name = [&](int amount) { return settings.GetOverrideSprite(amount)->Name(); };
    EXPECT_EQ(name(99), "test/pile");
    EXPECT_EQ(name(100), "test/chest") << "an amount equal to maxAmount is past that override";
    EXPECT_EQ(name(5000), "test/chest") << "above every override: the last one";
    EXPECT_EQ(settings.GetPreview({CurrencyType::Coins, 2500})->Text(), "2.5K");

    CurrencyReward reward({{CurrencyType::Coins, 25}, {CurrencyType::Coins, 1500}}, "Gift");
    RewardPreviewList previews = reward.GetRewardPreviews();
    ASSERT_EQ(previews.size(), 2u);
    EXPECT_EQ(previews[0]->Text(), "25");
    EXPECT_EQ(previews[0]->Icon()->Name(), "test/pile");
    EXPECT_EQ(previews[1]->Text(), "1.5K");
    EXPECT_EQ(previews[0]->SortingOrder(), CurrencyRewardPreviewSettings::DEFAULT_SORING_ORDER);
    // With two entries of the same type the lookup answers with the first, 25, not the sum.
    // Applying the reward still grants both: 0 + 25 + 1500 = 1525.
    EXPECT_EQ(reward.GetAmount(CurrencyType::Coins), 25);
    reward.ApplyReward();
    EXPECT_EQ(CurrencyController::Get(CurrencyType::Coins), 1525);

    CurrencyRewardView view;
    view.Populate(reward);
    ASSERT_EQ(view.currencies.size(), 2u);
    // Populate made one slot for each amount in the reward. Cutting the list to one checks that
    // Init copes with a view that has fewer slots than the reward has amounts.
    view.currencies.resize(1);
    view.currencies[0].amountText = GameObject::Create("Amount")->AddComponent<Platform::Text>();
    view.Init(&reward, nullptr);
    EXPECT_EQ(view.currencies[0].amountText->GetText(), "x25");
}

TEST_F(CurrencyTest, AProductSoldOnceHidesAfterItsPurchaseAndStaysHiddenAtTheNextStart)
{
    Start(100);
    auto makeHolder = [this]
    {
        GameObject* object = GameObject::Create("Product");
        object->SetActive(false);
        auto* buy = object->AddComponent<UICurrencyButton>();
        buy->button = object->AddComponent<Platform::Button>();
        auto* holder = object->AddComponent<CurrencyRewardsHolder>();
        // The id becomes part of the save key checked below, so two holders with the same id share
        // one purchased flag.
        holder->rewardID = "starter";
        holder->disableAfterPurchase = true;
        holder->showPopup = false;
        holder->price = {CurrencyType::Coins, 60};
        holder->currencyButton = buy;
        holder->rewardSet = std::make_shared<RewardsSet>();
        holder->rewardSet->rewards.push_back(std::make_unique<CurrencyReward>(
            std::vector<CurrencyAmount>{{CurrencyType::Coins, 500}}, "Starter"));
        object->SetActive(true);
        return holder;
    };
    CurrencyRewardsHolder* holder = makeHolder();
    int heard = 0;
    holder->RewardReceived().Subscribe([&] { ++heard; });
    // One click runs the whole chain: the button takes the price, the holder applies its reward
    // set, raises its event once, stores the flag and deactivates its object.
    holder->currencyButton->button->OnClick().Invoke();
    EXPECT_EQ(CurrencyController::Get(CurrencyType::Coins), 100 - 60 + 500);
    EXPECT_EQ(heard, 1);
    EXPECT_FALSE(holder->GetGameObject().ActiveSelf());
    EXPECT_TRUE(SaveController::GetSaveObject<SimpleBoolSave>("CurrencyProduct_starter")->value);
    // A second holder with the same id plays the next start. makeHolder ends by activating the
    // object, so finding it inactive means the stored flag switched it off again.
    EXPECT_FALSE(makeHolder()->GetGameObject().ActiveSelf()) << "bought before: it stays hidden";
}

} // namespace
