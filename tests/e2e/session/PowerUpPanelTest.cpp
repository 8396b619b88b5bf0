/*
 * Checks the power-up buttons of a running level: locked, owned, busy and sold out, and the pop-up
 * that sells more. The fixture edits the power-up database so that every case can be reached
 * within two short levels, and each test begins with the first level already taking taps. Results
 * are read from the owned amounts, the button's own objects and the recorded haptic pulses, which
 * show whether a press was accepted.
 */
#include "e2e/session/GameTest.h"

#include "core/haptic/Haptic.h"
#include "core/haptic/RecordingHapticBackend.h"
#include "game/app/InterfaceLookup.h"
#include "game/power_ups/PowerUpLayouts.h"
#include "modules/currency/CurrencyController.h"
#include "modules/power_ups/PUController.h"
#include "modules/power_ups/PUSettings.h"
#include "modules/power_ups/PUUIBehavior.h"
#include "modules/power_ups/PUUIController.h"
#include "modules/power_ups/PUUIPurchasePanel.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

#include <algorithm>

namespace Orchardine::Testing
{
using namespace Platform;

namespace
{
// Two flat levels; undo unlocks at level 2, the hint (one owned) and the extra slot (none owned,
// sold only for a video) at level 1.
class PowerUpPanelTest : public GameTest
{
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        assets = std::make_unique<FixtureAssets>(
            std::vector<nlohmann::ordered_json>{FixtureAssets::FlatLevel(3, 2, 2),
                                                FixtureAssets::FlatLevel(3, 2, 2)},
            FixtureAssets::Edits{{"power_ups/PUDatabase.json", [](nlohmann::ordered_json& database)
                                  {
                                      // The entries are matched by type and changed in place, so
                                      // whatever is not set here keeps its authored value, such as
                                      // the amount of undos.
                                      for (auto& powerUp : database["powerUps"])
                                      {
                                          const std::string type = powerUp["type"];
                                          powerUp["requiredLevel"] = type == "Undo" ? 2 : 1;
                                          if (type == "Hint") powerUp["defaultAmount"] = 1;
                                          if (type == "ExtraSlot") powerUp["defaultAmount"] = 0;
                                      }
                                  }}});
        StartGame();
        ASSERT_TRUE(ReachMenu());
        ASSERT_TRUE(Press("PlayButton"));
        ASSERT_TRUE(WaitForBoardInput());
        session->StepSeconds(0.5); // the buttons grow in
    }

    static PUUIBehavior& Button(PUType type) { return *PUController::PowerUpsUIController()->GetPanel(type); }
    static int Amount(PUType type) { return PUController::GetSettings(type)->Amount(); }
    static bool Badge(PUType type) { return Button(type).amountContainerObject.Get()->ActiveSelf(); }
    static bool BuyBadge(PUType type) { return Button(type).amountPurchaseObject.Get()->ActiveSelf(); }
    // Needs the recording haptic backend to be the active one. Pulses are matched by intensity
    // alone and add up over the session, so the tests compare the count before and after a press.
    static int MediumPulses()
    {
        const auto& pulses = dynamic_cast<RecordingHapticBackend*>(Haptic::Backend())->Pulses();
        return int(std::count_if(pulses.begin(), pulses.end(),
                                 [](const HapticPreset& pulse)
                                 { return pulse.intensity == Haptic::HAPTIC_MEDIUM.intensity; }));
    }
    // Taps the named shown object (a button that may refuse the press, as a locked one does).
    void TapObject(const std::string& name)
    {
        // Unlike Press, this does not wait until the button accepts a press, so a refusal can be
        // tested. The short run afterwards gives the tap time to take effect before anything is
        // checked.
        std::optional<glm::vec2> point = InterfaceLookup::ScreenCenter(name);
        ASSERT_TRUE(point) << name << " is not shown";
        session->Tap(*point);
        session->StepSeconds(0.1);
    }
};
} // namespace

TEST_F(PowerUpPanelTest, ALockedButtonShowsItsLevelAndIgnoresPressesUntilThatLevel)
{
    EXPECT_TRUE(Button(PUType::Undo).IsLocked());
    EXPECT_EQ(ShownText("Level"), "LEVEL 2") << "only the undo button is locked";
    int pulses = MediumPulses();
    TapObject("UndoButton");
    // The authored amount, still untouched: a locked press neither uses an undo nor offers one for
    // sale.
    EXPECT_EQ(Amount(PUType::Undo), 3);
    EXPECT_FALSE(Shown<PUUIPurchasePanel>());
    EXPECT_EQ(MediumPulses(), pulses) << "a locked press does nothing at all";

    // Undo requires level 2, so winning the first level and going on is just enough to unlock it.
    ASSERT_TRUE(PlayToWin());
    ASSERT_TRUE(Press("NextButton"));
    ASSERT_TRUE(WaitForBoardInput());
    EXPECT_FALSE(Button(PUType::Undo).IsLocked());
    // The level label is active only on a locked button; with none locked, no active text of that
    // name is found.
    EXPECT_EQ(ShownText("Level"), "");
}

TEST_F(PowerUpPanelTest, TheBadgeSwitchesAtZeroAndABusyPressDoesNothing)
{
    EXPECT_TRUE(Badge(PUType::Hint));
    EXPECT_FALSE(BuyBadge(PUType::Hint));
    EXPECT_EQ(Button(PUType::Hint).amountText.Get()->GetText(), "1");
    int pulses = MediumPulses();
    TapObject("HintButton"); // an empty dock: three of a kind fly in
    // The one hint is spent when the press is accepted, not when its tiles have landed, so the
    // badge changes while the button is still busy.
    EXPECT_EQ(Amount(PUType::Hint), 0);
    EXPECT_FALSE(Badge(PUType::Hint)) << "redrawn at once";
    EXPECT_TRUE(BuyBadge(PUType::Hint));
    EXPECT_TRUE(Button(PUType::Hint).busyStateVisualsObject.Get()->ActiveSelf());
    EXPECT_EQ(MediumPulses(), pulses + 1);

    // With no hint left, an idle button would open the purchase pop-up. That it stays closed shows
    // that being busy is checked before the amount.
    TapObject("HintButton"); // busy: neither used nor sold
    EXPECT_FALSE(Shown<PUUIPurchasePanel>());
    EXPECT_EQ(MediumPulses(), pulses + 1);
    session->StepSeconds(1.0);
    EXPECT_FALSE(Button(PUType::Hint).busyStateVisualsObject.Get()->ActiveSelf());
}

TEST_F(PowerUpPanelTest, WithNoneOwnedThePressOpensThePopUpThatSellsForCoinsOrForAVideoOnly)
{
    // Takes the one owned hint away without using it, so the button is at zero but not busy.
    PUController::AddPowerUp(PUType::Hint, -1);
    ASSERT_EQ(Amount(PUType::Hint), 0);
    TapObject("HintButton");
    ASSERT_TRUE(session->StepUntil([] { return Shown<PUUIPurchasePanel>(); }, 2.0));
    EXPECT_EQ(UIController::GetPage<PUUIPurchasePanel>()->Settings()->type, PUType::Hint);
    // A screen position exists only for a shown object, so these two lines tell which way of
    // paying is offered.
    EXPECT_TRUE(InterfaceLookup::ScreenCenter(PowerUpLayouts::PURCHASE_COINS_BUTTON));
    EXPECT_FALSE(InterfaceLookup::ScreenCenter(PowerUpLayouts::PURCHASE_VIDEO_BUTTON));
    session->StepSeconds(0.5); // it scales in
    auto* page = UIController::GetPage<PUUIPurchasePanel>();
    EXPECT_EQ(page->powerUpPurchaseAmountText.Get()->GetText(), "x2");
    EXPECT_EQ(page->powerUpPurchasePriceText.Get()->GetText(), "100");
    ASSERT_TRUE(Press(PowerUpLayouts::PURCHASE_COINS_BUTTON));
    // The price of 100 leaves nothing, and the two hints bought bring the amount from 0 to 2.
    EXPECT_EQ(CurrencyController::Get(CurrencyType::Coins), 0) << "exactly the price";
    EXPECT_EQ(Amount(PUType::Hint), 2);
    EXPECT_TRUE(Badge(PUType::Hint));
    EXPECT_EQ(Button(PUType::Hint).amountText.Get()->GetText(), "2");
    // The pop-up must be gone before the next product is tried; otherwise the wait for it below
    // could be met by the one still open for the hint.
    ASSERT_TRUE(session->StepUntil([] { return !Shown<PUUIPurchasePanel>(); }, 2.0));

    // The extra slot is sold for a video alone; the reward closes the pop-up.
    TapObject("ExtraSlotButton");
    ASSERT_TRUE(session->StepUntil([] { return Shown<PUUIPurchasePanel>(); }, 2.0));
    EXPECT_FALSE(InterfaceLookup::ScreenCenter(PowerUpLayouts::PURCHASE_COINS_BUTTON));
    session->StepSeconds(0.5);
    ASSERT_TRUE(Press(PowerUpLayouts::PURCHASE_VIDEO_BUTTON));
    // The video's reward button appears some time after the press, so it is waited for and then
    // tapped at its own position.
    ASSERT_TRUE(session->StepUntil([] { return InterfaceLookup::AdButton("reward").has_value(); }, 10.0));
    session->Tap(*InterfaceLookup::AdButton("reward"));
    // The amount starts at 0 in the fixture, so 1 can come only from the reward.
    ASSERT_TRUE(session->StepUntil([] { return Amount(PUType::ExtraSlot) == 1; }, 5.0));
    EXPECT_TRUE(session->StepUntil([] { return !Shown<PUUIPurchasePanel>(); }, 2.0));
}

} // namespace Orchardine::Testing
