/*
 * Plays the scale and fade animations of a panel on hand-driven tween time and reads the resulting
 * scale or alpha between steps. The tests start a show or a hide, advance the clock with Step and
 * compare values where a leg of the motion ends. Immediate calls, stopped animations and missing
 * targets are checked through the same completion counter.
 */
#include "TweenFixture.h"

#include "core/tween/UIFadeAnimation.h"
#include "core/tween/UIScaleAnimation.h"
#include "platform/core/Time.h"
#include "platform/ui/CanvasGroup.h"

#include <gtest/gtest.h>

using namespace Orchardine;
using Platform::GameObject;

namespace
{
// Has to match the text the animation logs, since the missing-target tests count log entries by
// it.
const char* const SCALE_ERROR =
    "Transform value cannot be null. Please ensure it is assigned in the Inspector or "
    "passed through the constructor.";
const char* const FADE_ERROR =
    "CanvasGroup value cannot be null. Please ensure it is assigned in the Inspector or "
    "passed through the constructor.";

class UIAnimationTest : public Testing::TweenFixture
{
protected:
    void SetUp() override
    {
        TweenFixture::SetUp();
        panel = GameObject::Create("panel");
        group = panel->AddComponent<Platform::CanvasGroup>();
    }
    float Scale() const { return panel->GetTransform().LocalScale().x; }

    GameObject* panel = nullptr;
    Platform::CanvasGroup* group = nullptr;
    int completed = 0;
    // Tests that pass this more than once expect running totals, not a fresh count per animation.
    SimpleCallback onCompleted = [this] { ++completed; };
};
} // namespace

TEST_F(UIAnimationTest, ScaleShowPopsFromZeroPastTheMultiplierToOneInGameTime)
{
    UIScaleAnimation animation(&panel->GetTransform());
    animation.Show(1.2f, 1.0f, 0, false, onCompleted);
    EXPECT_EQ(Scale(), 0.0f);

    Platform::Time::SetTimeScale(0.0f);
    Step(0.5);
    EXPECT_EQ(Scale(), 0.0f) << "game time";
    Platform::Time::SetTimeScale(1.0f);

    // The one-second show splits into 0.64 s up to 1.2 and 0.36 s back to 1. Halfway through the
    // first leg the ease gives 1 - 0.5^3 = 0.875, so the scale is 1.05.
    Step(0.32);
    EXPECT_NEAR(Scale(), 1.2f * 0.875f, 1e-3f) << "CubicOut halfway through the first 0.64";
    Step(0.32);
    EXPECT_NEAR(Scale(), 1.2f, 1e-3f);
    EXPECT_EQ(completed, 0);
    Step(0.36);
    EXPECT_EQ(Scale(), 1.0f);
    EXPECT_EQ(completed, 1);
}

TEST_F(UIAnimationTest, ScaleHideRisesBrieflyThenShrinksToZero)
{
    UIScaleAnimation animation(&panel->GetTransform());
    animation.Hide(1.5f, 1.0f, 0, false, onCompleted);
    // Hiding reverses the split: 0.36 s up from 1 to 1.5, then 0.64 s down to 0.
    Step(0.36);
    EXPECT_NEAR(Scale(), 1.5f, 1e-3f);
    Step(0.64);
    EXPECT_EQ(Scale(), 0.0f);
    EXPECT_EQ(completed, 1);
}

TEST_F(UIAnimationTest, ImmediateScaleSetsTheEndAtOnceAndStopsARunningAnimation)
{
    UIScaleAnimation animation(&panel->GetTransform());
    animation.Hide(1.1f, 1.0f, 0, false, onCompleted);
    auto hide = animation.ScaleTweenCase();
    animation.Show(1.1f, 0.5f, 0, true, onCompleted);
    EXPECT_EQ(Scale(), 1.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(hide->IsActive());
    // The hide would have ended within this second, so a tween left running would show as a
    // changed scale or another completion.
    Step(1.0);
    EXPECT_EQ(Scale(), 1.0f);
    EXPECT_EQ(completed, 1) << "the stopped hide does not complete";

    animation.Hide(1.1f, 0.5f, 0, true, onCompleted);
    EXPECT_EQ(Scale(), 0.0f);
    EXPECT_EQ(completed, 2);
}

TEST_F(UIAnimationTest, UnloadStopsTheScaleTween)
{
    UIScaleAnimation animation(&panel->GetTransform());
    animation.Show(1.1f, 0.5f, 0, false, onCompleted);
    // No step has run since Show, so the scale stays at the 0 that Show set.
    animation.Unload();
    Step(1.0);
    EXPECT_EQ(Scale(), 0.0f);
    EXPECT_EQ(completed, 0);
}

TEST_F(UIAnimationTest, FadePlaysInUnscaledTimeOnTheObjectsGroup)
{
    UIFadeAnimation animation(panel);
    Platform::Time::SetTimeScale(0.0f);
    animation.Show(0.5f, 0, false, onCompleted);
    EXPECT_EQ(group->Alpha(), 0.0f);
    Step(0.25);
    EXPECT_NEAR(group->Alpha(), 0.5f, 1e-4f);
    Step(0.25);
    EXPECT_EQ(group->Alpha(), 1.0f);
    EXPECT_EQ(completed, 1);

    animation.Hide(0.5f, 0, false, onCompleted);
    EXPECT_EQ(group->Alpha(), 1.0f);
    Step(0.5);
    EXPECT_EQ(group->Alpha(), 0.0f);
    EXPECT_EQ(completed, 2);

    animation.Show(0.5f, 0, true, onCompleted);
    EXPECT_EQ(group->Alpha(), 1.0f);
    EXPECT_EQ(completed, 3);
}

TEST_F(UIAnimationTest, MissingTargetsLogTheirErrorAndStillComplete)
{
    UIScaleAnimation scale(nullptr);
    UIFadeAnimation fade(GameObject::Create("no group"));
    scale.Show(1.1f, 0.5f, 0, false, onCompleted);
    scale.Hide(1.1f, 0.5f, 0, true, onCompleted);
    fade.Show(0.4f, 0, false, onCompleted);

    EXPECT_EQ(completed, 3);
    EXPECT_EQ(log.Count(Platform::LogLevel::Error, SCALE_ERROR), 2);
    EXPECT_EQ(log.Count(Platform::LogLevel::Error, FADE_ERROR), 1);
}

TEST_F(UIAnimationTest, ADestroyedTargetCountsAsMissing)
{
    UIScaleAnimation animation(&panel->GetTransform());
    GameObject::Destroy(panel);
    // The animation was built while the panel was alive, so the missing target has to be noticed
    // when Show is called, not at construction.
    Step(1.0 / 60.0);
    animation.Show(1.1f, 0.5f, 0, false, onCompleted);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(log.Count(Platform::LogLevel::Error, SCALE_ERROR), 1);
}
