/*
 * Checks which of a list of screen presets is recommended for a given screen. Each preset earns
 * points for matching orientation, for size and for a close aspect, and the highest total wins.
 * The lookup gives an index, or −1 when there are no presets; a second call gives the preset
 * itself as an optional.
 */
#include "modules/level_resize/LevelSizeController.h"
#include "platform/core/GameObject.h"
#include "platform/render/Screen.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

using namespace Orchardine;
using Orchardine::Testing::EngineFixture;

class LevelSizeControllerTest : public EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        controller = Platform::GameObject::Create("Sizes")->AddComponent<LevelSizeController>();
    }
    LevelSizeController* controller = nullptr;
};

TEST_F(LevelSizeControllerTest, NoPresetsGiveNoneWithAWarning)
{
    EXPECT_EQ(controller->GetRecommendedScreenSizeIndex(1080, 1920), -1);
    EXPECT_FALSE(controller->GetRecommendedScreenSize().has_value());
    // Two lookups have run by now, but a second warning would fail the test.
    EXPECT_EQ(log.Count(Platform::LogLevel::Warning, "No recommended screen size found."), 1);
}

TEST_F(LevelSizeControllerTest, ScoresOrientationSizeAndAspect)
{
    controller->screenSizes = {
        ScreenSize(1920, 1080, 16.0f / 9.0f), // landscape, same aspect: 0 + 0 + 3
        ScreenSize(1080, 2340, 2.1667f),      // portrait, aspect off by 0.39: 3 + 0 + 0
        ScreenSize(1125, 2000, 1.8f),         // portrait, aspect off by 0.02: 3 + 1 + 3
        ScreenSize(1080, 1920, 1.7778f),      // portrait, exact: 3 + 1 + 3 (tie, later)
    };
    // Presets 2 and 3 both total 7; the earlier one wins a tie, so the order of the list matters.
    EXPECT_EQ(controller->GetRecommendedScreenSizeIndex(1080, 1920), 2);
    // Landscape screen: only the first preset gains the orientation points.
    EXPECT_EQ(controller->GetRecommendedScreenSizeIndex(1920, 1080), 0);
}

TEST_F(LevelSizeControllerTest, AspectBandsBreakTheTie)
{
    // A square screen never scores orientation; the aspect bands decide (0.1 → +2, 0.15 → +1).
    controller->screenSizes = {ScreenSize(500, 300, 1.15f), ScreenSize(500, 300, 1.1f)};
    // The better preset stands second on purpose: if the bands scored alike, the tie would go to
    // index 0.
    EXPECT_EQ(controller->GetRecommendedScreenSizeIndex(1000, 1000), 1);
}

TEST_F(LevelSizeControllerTest, UsesTheScreenSize)
{
    // Both presets have the same aspect, longer side over shorter, so it cannot decide between
    // them.
    controller->screenSizes = {ScreenSize(1920, 1080, 1.7778f), ScreenSize(1080, 1920, 1.7778f)};
    Platform::Screen::SetSize(1080, 1920);
    EXPECT_EQ(controller->GetRecommendedScreenSizeIndex(), 1);
    std::optional<ScreenSize> preset = controller->GetRecommendedScreenSize();
    ASSERT_TRUE(preset.has_value());
    EXPECT_EQ(preset->Width(), 1080);
    EXPECT_EQ(log.Count("No recommended screen size found."), 0);
}
