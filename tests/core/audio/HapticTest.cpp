/*
 * Checks the static Haptic service against a backend that records pulses instead of shaking a
 * device. The fixture initialises Haptic with a recorder, a fresh save record and a callback that
 * counts save requests; the tests then call Haptic and look at what reached these three. Since
 * Haptic's state is shared by the whole process, each test must leave it unloaded and without
 * subscribers.
 */
#include "core/haptic/Haptic.h"
#include "core/haptic/RecordingHapticBackend.h"
#include "platform/core/LogCapture.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Orchardine;

namespace
{

class HapticTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Platform::Log::SetConsoleEnabled(false);
        auto backend = std::make_unique<RecordingHapticBackend>();
        // Taken before the move, as Haptic owns the backend afterwards. The pointer is good only
        // while that backend stays installed.
        recorder = backend.get();
        Haptic::Init(std::move(backend), save, [this] { ++saveRequests; });
    }
    void TearDown() override
    {
        Haptic::Unload();
        // Subscribers may capture a test's local variables by reference, so they must not outlive
        // the test.
        Haptic::StateChanged.Clear();
        Platform::Log::SetConsoleEnabled(true);
    }

    std::shared_ptr<HapticSave> save = std::make_shared<HapticSave>();
    int saveRequests = 0;
    RecordingHapticBackend* recorder = nullptr;
};

TEST_F(HapticTest, PresetsGrowInLengthAndStrength)
{
    const HapticPreset presets[] = {Haptic::HAPTIC_LIGHT, Haptic::HAPTIC_MEDIUM, Haptic::HAPTIC_HARD};
    for (const auto& p : presets)
        Haptic::Play(p);
    ASSERT_EQ(recorder->Pulses().size(), 3u);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_FLOAT_EQ(recorder->Pulses()[i].duration, presets[i].duration);
        EXPECT_FLOAT_EQ(recorder->Pulses()[i].intensity, presets[i].intensity);
    }
    EXPECT_LT(Haptic::HAPTIC_LIGHT.duration, Haptic::HAPTIC_MEDIUM.duration);
    EXPECT_LT(Haptic::HAPTIC_MEDIUM.duration, Haptic::HAPTIC_HARD.duration);
    EXPECT_LT(Haptic::HAPTIC_LIGHT.intensity, Haptic::HAPTIC_MEDIUM.intensity);
    EXPECT_LT(Haptic::HAPTIC_MEDIUM.intensity, Haptic::HAPTIC_HARD.intensity);
}

TEST_F(HapticTest, SwitchedOffItStaysStillAndTheChangeIsSavedAndAnnounced)
{
    std::vector<bool> events;
    Haptic::StateChanged.Subscribe([&](bool active) { events.push_back(active); });
    EXPECT_TRUE(Haptic::IsActive());

    Haptic::SetIsActive(false);
    // Three calls to SetIsActive in this test but two real changes, hence two events and two save
    // requests below.
    Haptic::SetIsActive(false); // unchanged: nothing happens
    Haptic::Play(Haptic::HAPTIC_HARD);
    EXPECT_TRUE(recorder->Pulses().empty());
    EXPECT_FALSE(save->IsActive);

    Haptic::SetIsActive(true);
    Haptic::Play(Haptic::HAPTIC_LIGHT);
    EXPECT_EQ(recorder->Pulses().size(), 1u);
    EXPECT_EQ(events, (std::vector<bool>{false, true}));
    EXPECT_EQ(saveRequests, 2);
}

TEST_F(HapticTest, TheSavedSettingHoldsFromTheStart)
{
    auto off = std::make_shared<HapticSave>();
    off->IsActive = false;
    // A second Init takes the place of the fixture's. Given no backend, Haptic is expected to
    // supply a recording one, which the test fetches from Haptic because recorder points to the
    // one installed earlier.
    Haptic::Init(nullptr, off);
    EXPECT_FALSE(Haptic::IsActive());
    Haptic::Play(Haptic::HAPTIC_MEDIUM);
    auto* backend = dynamic_cast<RecordingHapticBackend*>(Haptic::Backend());
    ASSERT_NE(backend, nullptr);
    EXPECT_TRUE(backend->Pulses().empty());
}

TEST_F(HapticTest, MeaninglessPulsesAreDropped)
{
    // No duration, no strength and a negative duration: these three must leave no trace, so the
    // only recorded pulse is the fourth, with 5.0 brought down to 1.0.
    Haptic::Play({0.0f, 1.0f});
    Haptic::Play({0.05f, 0.0f});
    Haptic::Play({-1.0f, 0.5f});
    Haptic::Play({0.05f, 5.0f}); // strength kept within 0..1
    ASSERT_EQ(recorder->Pulses().size(), 1u);
    EXPECT_FLOAT_EQ(recorder->Pulses()[0].intensity, 1.0f);
}

TEST_F(HapticTest, BeforeInitItLogsAndDoesNothing)
{
    // SetUp has already initialised Haptic, so this brings back the state before Init.
    Haptic::Unload();
    Platform::LogCapture log;
    Haptic::Play(Haptic::HAPTIC_LIGHT);
    Haptic::SetIsActive(false);
    EXPECT_FALSE(Haptic::IsActive());
    // One error for each of the three calls: Play, SetIsActive and IsActive.
    EXPECT_EQ(log.Count(Platform::LogLevel::Error, "[Haptic]: Not initialized."), 3);
}

} // namespace
