/*
 * Drives the power-up controller through its static interface: using, buying, adding and selecting
 * power-ups, then the sounds, rewards and countdown timer that go with them. The fixture sets up a
 * coin balance, an audio backend that counts plays and a controller over the types a test passes
 * to Start. The controller makes each behavior from its setting's template, so tests fetch the
 * fake back from the controller and flip its public flags between calls. Saved amounts outlive a
 * restart of the controller, which lets a test tell a stored amount from a default.
 */
#include "core/assets/AssetError.h"
#include "core/assets/AssetReader.h"
#include "core/audio/AudioController.h"
#include "modules/currency/CurrencyController.h"
#include "modules/currency/CurrencyDatabase.h"
#include "modules/power_ups/PUBehavior.h"
#include "modules/power_ups/PUController.h"
#include "modules/power_ups/PUCustomSettings.h"
#include "modules/power_ups/PUDatabase.h"
#include "modules/power_ups/PUReward.h"
#include "modules/power_ups/PURewardView.h"
#include "modules/power_ups/PUTimer.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "support/StoreFixture.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Orchardine;
using Orchardine::Platform::GameObject;

namespace
{
// A power-up whose effect the test switches on and off.
class FakePowerUp : public PUBehavior
{
public:
    void Init() override { ++inits; }
    bool Activate() override
    {
        // Counted before the answer is given, so a refused activation can still be told from one
        // that was never asked for.
        ++activations;
        return accepts;
    }
    bool IsSelectable() override { return selectable; }

    bool accepts = true;
    bool selectable = false;
    int inits = 0;
    int activations = 0;
};

std::unique_ptr<PUSettings> FakeSettings(PUType type)
{
    auto settings = std::make_unique<PUCustomSettings>();
    settings->type = type;
    // The template's builder puts a FakePowerUp on the root, which is what lets Behavior cast the
    // controller's pointer back to the fake.
    settings->behaviorTemplate =
        Platform::ObjectTemplate(ToString(type), [](GameObject& root) { root.AddComponent<FakePowerUp>(); });
    return settings;
}

// The game's save store and coins (100 for a new player), recorded sounds, and a controller over
// the power-ups the test lists.
class PUControllerTest : public Testing::StoreFixture
{
protected:
    void SetUp() override
    {
        // The base set-up runs first and its TearDown last, so everything made here lives within
        // the base fixture's lifetime.
        StoreFixture::SetUp();
        auto backend = std::make_unique<Platform::NullAudioBackend>();
        // The raw pointer is taken before ownership moves to the audio output. It may be used only
        // until TearDown replaces the backend.
        sounds = backend.get();
        Platform::AudioOutput::SetBackend(std::move(backend));
        audioOwner = GameObject::Create("Audio");
        AudioSettings settings;
        settings.musicClip.clear();
        AudioController::Init(*audioOwner, settings);
        // The two clips hold the same samples and differ only in name, the key by which CountPlays
        // tells them apart.
        for (const char* clip : {"own_clip", "default_clip"})
            AudioController::RegisterClip(
                clip, std::make_shared<Platform::AudioClip>(clip, 1000, 1, std::vector<float>(100, 0.1f)));
        Currency coins;
        coins.currencyType = CurrencyType::Coins;
        coins.defaultAmount = 100;
        currencyDatabase.currencies.push_back(coins);
        currencies = std::make_unique<CurrencyController>(currencyDatabase);
    }

    void TearDown() override
    {
        // The controller's object goes first, while the currencies and the audio it works with
        // still exist.
        Stop();
        currencies.reset();
        AudioController::Unload();
        GameObject::Destroy(audioOwner);
        Platform::AudioOutput::SetBackend(nullptr);
        StoreFixture::TearDown();
    }

    // Starts (or restarts, over the same save store) a controller over `types`.
    void Start(std::initializer_list<PUType> types, int defaultAmount = 2)
    {
        // The former controller is removed before its successor is made, so the static calls of a
        // test meet one controller at a time.
        Stop();
        // Everything in the database is reset, activateSound included, so a test must set the
        // sound after Start and not before. The running controller still sees such later changes.
        database = PUDatabase{};
        for (PUType type : types)
        {
            database.powerUps.push_back(FakeSettings(type));
            database.powerUps.back()->defaultAmount = defaultAmount;
        }
        object = GameObject::Create("Power Ups");
        controller = object->AddComponent<PUController>(database);
        // Init comes before InitBehaviors. It is also the step that throws when a type is listed
        // twice.
        controller->Init();
        controller->InitBehaviors(nullptr);
        used = PUController::Used.Subscribe([this](PUType type) { usedTypes.push_back(type); });
    }
    void Stop()
    {
        // Start and TearDown both call this without knowing whether a controller exists. Clearing
        // the pointer below keeps a second call from destroying the object again.
        if (!object) return;
        // Plain Destroy would wait for the end of the frame, and Start creates the next controller
        // within the same frame.
        GameObject::DestroyImmediate(object);
        object = nullptr;
    }

    // Valid only for a type given to Start: for others the controller returns null, and this
    // dereferences the result.
    static FakePowerUp& Behavior(PUType type)
    {
        return *dynamic_cast<FakePowerUp*>(PUController::GetPowerUpBehavior(type));
    }
    static PUSettings& Settings(PUType type) { return *PUController::GetSettings(type); }

    Platform::NullAudioBackend* sounds = nullptr;
    GameObject* audioOwner = nullptr;
    CurrencyDatabase currencyDatabase;
    std::unique_ptr<CurrencyController> currencies;
    PUDatabase database;
    GameObject* object = nullptr;
    PUController* controller = nullptr;
    int used = 0;
    // Types in the order the event announced them. Start does not empty the list, so entries from
    // before a restart remain.
    std::vector<PUType> usedTypes;
};
} // namespace

TEST_F(PUControllerTest, ANewPlayerGetsTheDefaultAmountOnceAndEachUseSpendsOne)
{
    Start({PUType::Undo, PUType::Hint}, 2);
    EXPECT_EQ(Settings(PUType::Undo).Amount(), 2);
    EXPECT_EQ(Behavior(PUType::Undo).inits, 1);
    EXPECT_TRUE(Behavior(PUType::Undo).GetGameObject().ActiveSelf());
    EXPECT_EQ(Behavior(PUType::Undo).GetTransform().Parent()->GetGameObject().Name(), "[POWER UPS]");
    // The default of 2 covers exactly two uses, so the second shows that the last one can still be
    // spent.
    EXPECT_TRUE(PUController::UsePowerUp(PUType::Undo));
    EXPECT_TRUE(PUController::UsePowerUp(PUType::Undo));
    EXPECT_EQ(Settings(PUType::Undo).Amount(), 0);
    EXPECT_EQ(usedTypes, (std::vector<PUType>{PUType::Undo, PUType::Undo}));
    // Reads the stored object by its key, the type's name after "powerUp_", to show that the spent
    // amount reached the save data too.
    EXPECT_EQ(SaveController::GetSaveObject<PUSave>("powerUp_Undo")->Amount, 0);

    Start({PUType::Undo, PUType::Hint}, 5); // a restart, with another default in the asset
    // The saved 0 must not be mistaken for a new player's missing amount: granting again would
    // give 5 here. Hint was never used and keeps its first 2.
    EXPECT_EQ(Settings(PUType::Undo).Amount(), 0) << "the default is given once";
    EXPECT_EQ(Settings(PUType::Hint).Amount(), 2);
}

TEST_F(PUControllerTest, AFailedActivateOrABusyPowerUpSpendsNothing)
{
    Start({PUType::Shuffle});
    // A default sound is named so that the count of 0 at the end means no play was asked for, not
    // that there was no clip to play.
    database.activateSound = "default_clip";
    Behavior(PUType::Shuffle).accepts = false;
    EXPECT_FALSE(PUController::UsePowerUp(PUType::Shuffle));
    EXPECT_EQ(Behavior(PUType::Shuffle).activations, 1);
    // Accepting again leaves the busy flag as the only reason for the next refusal. The activation
    // count staying at 1 shows that the flag is checked before Activate.
    Behavior(PUType::Shuffle).accepts = true;
    Behavior(PUType::Shuffle).SetIsBusy(true);
    EXPECT_FALSE(PUController::UsePowerUp(PUType::Shuffle));
    EXPECT_EQ(Behavior(PUType::Shuffle).activations, 1) << "a busy power-up is not asked";
    EXPECT_EQ(Settings(PUType::Shuffle).Amount(), 2);
    EXPECT_TRUE(usedTypes.empty());
    EXPECT_EQ(sounds->CountPlays("default_clip"), 0);
}

struct SoundCase
{
    // Becomes the suffix of the generated test's name, so it must be unique in the table and made
    // of letters, digits or underscores.
    const char* name;
    bool ownClipEnabled;
    const char* activateSound;
    int ownPlays, defaultPlays;
};
class UseSound : public PUControllerTest, public ::testing::WithParamInterface<SoundCase>
{
};
// A power-up's own enabled clip plays whether or not the controller has a default sound.
TEST_P(UseSound, IsThePowerUpsOwnClipWhenEnabledElseTheDefault)
{
    Start({PUType::Hint});
    database.activateSound = GetParam().activateSound;
    // The clip is named in all rows, so where the flag is false it is the flag alone that keeps it
    // silent.
    Settings(PUType::Hint).customAudioClip = {GetParam().ownClipEnabled, "own_clip"};
    EXPECT_TRUE(PUController::UsePowerUp(PUType::Hint));
    EXPECT_EQ(sounds->CountPlays("own_clip"), GetParam().ownPlays);
    EXPECT_EQ(sounds->CountPlays("default_clip"), GetParam().defaultPlays);
}
// The rows are the four combinations of own clip on or off and default sound set or empty. At most
// one clip plays per use, and the own clip wins when both are available.
INSTANTIATE_TEST_SUITE_P(Table, UseSound,
                         ::testing::Values(SoundCase{"OwnOverDefault", true, "default_clip", 1, 0},
                                           SoundCase{"OwnWithoutDefault", true, "", 1, 0},
                                           SoundCase{"Default", false, "default_clip", 0, 1},
                                           SoundCase{"None", false, "", 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PUControllerTest, BuyingWithExactlyThePriceLeavesNoCoinsAndAShortBalanceBuysNothing)
{
    Start({PUType::Hint});
    // The price equals the 100 starting coins. The first purchase leaves 0 coins and 2 + 3 = 5
    // power-ups; the second finds 0 against 100 and must change neither number.
    Settings(PUType::Hint).price = 100;
    Settings(PUType::Hint).purchaseAmount = 3;
    EXPECT_TRUE(PUController::PurchasePowerUp(PUType::Hint));
    EXPECT_EQ(CurrencyController::Get(CurrencyType::Coins), 0);
    EXPECT_EQ(Settings(PUType::Hint).Amount(), 5);
    EXPECT_FALSE(PUController::PurchasePowerUp(PUType::Hint));
    EXPECT_EQ(CurrencyController::Get(CurrencyType::Coins), 0);
    EXPECT_EQ(Settings(PUType::Hint).Amount(), 5);

    // Adding asks for no coins: with the balance at 0 the amount still goes from 5 to 7.
    PUController::AddPowerUp(PUType::Hint, 2);
    EXPECT_EQ(Settings(PUType::Hint).Amount(), 7);
}

TEST_F(PUControllerTest, ATypeWithoutAPowerUpIsReportedAndChangesNothing)
{
    Start({PUType::Undo});
    EXPECT_FALSE(PUController::UsePowerUp(PUType::ExtraSlot));
    EXPECT_FALSE(PUController::PurchasePowerUp(PUType::ExtraSlot));
    EXPECT_FALSE(PUController::SelectPowerUp(PUType::ExtraSlot));
    PUController::AddPowerUp(PUType::ExtraSlot, 1);
    EXPECT_EQ(PUController::GetPowerUpBehavior(PUType::ExtraSlot), nullptr);
    // One warning for each of the five calls above, the behavior lookup included. An entry point
    // that reported the type twice, say by going through another that also warns, would break the
    // count.
    EXPECT_EQ(
        log.Count(Platform::LogLevel::Warning, "[Power Ups]: Power up with type ExtraSlot isn't registered."),
        5);
    EXPECT_EQ(CurrencyController::Get(CurrencyType::Coins), 100);
}

TEST_F(PUControllerTest, SelectingTheArmedPowerUpDisarmsItAndArmingAnotherDisarmsTheFirst)
{
    Start({PUType::Undo, PUType::Hint});
    Behavior(PUType::Undo).selectable = true;
    Behavior(PUType::Hint).selectable = true;
    std::vector<bool> heard;
    Behavior(PUType::Undo).SelectStateChanged.Subscribe([&](bool state) { heard.push_back(state); });
    EXPECT_TRUE(PUController::SelectPowerUp(PUType::Undo));
    EXPECT_EQ(PUController::SelectedPU(), &Behavior(PUType::Undo));
    // False here means that the power-up is no longer armed, not that the call failed.
    EXPECT_FALSE(PUController::SelectPowerUp(PUType::Undo));
    EXPECT_EQ(PUController::SelectedPU(), nullptr);
    EXPECT_TRUE(PUController::SelectPowerUp(PUType::Undo));
    EXPECT_TRUE(PUController::SelectPowerUp(PUType::Hint));
    EXPECT_FALSE(Behavior(PUType::Undo).IsSelected());
    // The first true and false come from arming Undo and selecting it again, the second pair from
    // arming it and then arming Hint, which disarms it without a direct call.
    EXPECT_EQ(heard, (std::vector<bool>{true, false, true, false}));
}

TEST_F(PUControllerTest, TwoEntriesOfOneTypeStopStartUpAndTheAssetNamesThem)
{
    database = PUDatabase{};
    database.powerUps.push_back(FakeSettings(PUType::Undo));
    database.powerUps.push_back(FakeSettings(PUType::Undo));
    // Start is not used because the throw has to be caught around Init. Keeping the object in the
    // member leaves its destruction to TearDown.
    object = GameObject::Create("Power Ups");
    EXPECT_THROW(object->AddComponent<PUController>(database)->Init(), std::logic_error);

    // The two entries differ in their icon, so the type alone decides what counts as a repeat.
    nlohmann::ordered_json document = nlohmann::ordered_json::parse(
        R"({"powerUps": [{"type": "Undo", "icon": "ui/powerup_undo"}, {"type": "Undo", "icon": "x"}]})");
    try
    {
        PUDatabase::Read(AssetReader(document, "PUDatabase.json"), FakeSettings);
        FAIL() << "a repeated type is read";
    }
    catch (const AssetError& error)
    {
        EXPECT_NE(std::string(error.what()).find("the power-up Undo is listed twice"), std::string::npos)
            << error.what();
    }
}

TEST_F(PUControllerTest, TheRewardGrantsAndPreviewsItsPowerUpsAndItsViewSkipsTypesItDoesNotShow)
{
    Start({PUType::Undo, PUType::Hint});
    PUReward reward;
    reward.powerUps = {{PUType::Hint, 1}, {PUType::Undo, 3}};
    RewardPreviewList previews = reward.GetRewardPreviews();
    ASSERT_EQ(previews.size(), 2u);
    EXPECT_EQ(previews[0]->Text(), "+1");
    EXPECT_EQ(previews[1]->Text(), "+3");

    GameObject* textObject = GameObject::Create("Amount");
    auto* text = textObject->AddComponent<Platform::Text>();
    PURewardView view;
    PURewardView::PUData undo;
    undo.powerUpType = PUType::Undo;
    undo.amountText = text;
    view.powerUpViews = {undo}; // no entry for the hint
    // The reward holds two power-ups and the view has a place for one. The hint must be passed
    // over, and the Undo amount is written as "x3" where the preview says "+3".
    view.Init(&reward, nullptr);
    EXPECT_EQ(text->GetText(), "x3");

    // Both types start at the default of 2, so the grants give 2 + 1 = 3 hints and 2 + 3 = 5
    // undos.
    reward.ApplyReward();
    EXPECT_EQ(Settings(PUType::Hint).Amount(), 3);
    EXPECT_EQ(Settings(PUType::Undo).Amount(), 5);
    GameObject::Destroy(textObject);
}

TEST_F(PUControllerTest, ATimerCountsDownInWholeSecondsAndLateCallbacksRunAtOnce)
{
    int completed = 0;
    PUTimer timer(3.0f, [&] { ++completed; });
    EXPECT_EQ(timer.Seconds(), "3");
    Step(0.7);
    Step(0.7);
    // State is the elapsed share: 0.7 + 0.7 = 1.4 of 3 seconds, about 0.47. The 1.6 seconds left
    // read as "2", so the fraction is not simply cut off.
    EXPECT_NEAR(timer.State(), 1.4f / 3.0f, 0.02f);
    EXPECT_EQ(timer.Seconds(), "2");
    Step(1.0);
    Step(0.7);
    // The steps add up to 3.1 seconds, past the end by 0.1. The callback still runs once and the
    // state stays at 1.
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(timer.State(), 1.0f);
    // The timer has already ended, so the callback runs inside this call and the count reaches 2
    // without another step.
    timer.OnCompleted([&] { ++completed; });
    EXPECT_EQ(completed, 2);
}
