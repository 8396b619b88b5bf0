/*
 * Checks looping tween components by the values they leave on a game object. A test adds a
 * behaviour, sets its fields, runs a frame of no time with Step(0) to start the loop, then steps
 * in fractions of a second and compares the property it reads back with values worked out by hand.
 * The fields therefore have to be set before that first frame. Scale loops cover loop types,
 * easing, delay, custom curve, disabling and destruction, and a second parameter table runs a yoyo
 * on other properties. TweenFixture supplies the engine, its manual clock and the runner that
 * advances the tweens.
 */
#include "TweenFixture.h"

#include "core/tween/AnchoredPositionTweenBehavior.h"
#include "core/tween/ColorTweenBehavior.h"
#include "core/tween/FadeTweenBehavior.h"
#include "core/tween/RotateTweenBehavior.h"
#include "core/tween/ScaleTweenBehavior.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

using namespace Orchardine;
using Orchardine::Testing::TweenFixture;
using Platform::GameObject;
using LoopType = TweenBehavior::LoopType;
using Type = TweenBehavior::Type;

namespace
{
class TweenBehaviorTest : public TweenFixture
{
protected:
    // A scale loop on a fresh object of scale 1, towards (or from) 3, one second a leg.
    ScaleTweenBehavior& MakeScaleLoop(LoopType loopType, Type type, int loopAmount)
    {
        object = GameObject::Create("looped");
        // The loop does not run until the first Step, so a caller can still change the returned
        // behaviour, as the easing and delay tests do. Duration is left at the component's
        // default.
        auto* behavior = object->AddComponent<ScaleTweenBehavior>();
        behavior->target = glm::vec3(3);
        behavior->loopType = loopType;
        behavior->type = type;
        behavior->loopAmount = loopAmount;
        return *behavior;
    }
    // Valid only after MakeScaleLoop has set `object`. One axis is enough, since start and target
    // are the same on all three.
    float Scale() const { return object->GetTransform().LocalScale().x; }
    // The scale after each of `count` half-second frames.
    std::vector<float> HalfSeconds(int count)
    {
        std::vector<float> scales;
        for (int i = 0; i < count; ++i)
        {
            // Steps before reading, so the value before any time has passed is not in the list.
            Step(0.5);
            scales.push_back(Scale());
        }
        return scales;
    }

    GameObject* object = nullptr;
};

struct LoopCase
{
    // Becomes the suffix of the generated test name, so it must be unique in its table and use
    // only letters, digits or underscores.
    const char* name;
    LoopType loopType;
    Type type;
    float first;               // the value once started, before any time passed
    std::vector<float> values; // after every half second of three one-second legs, and half a second more
};

// WithParamInterface adds just the parameter. TestWithParam would bring in ::testing::Test a
// second time, as the fixture already derives from it.
class LoopBehavior : public TweenBehaviorTest, public ::testing::WithParamInterface<LoopCase>
{
};
} // namespace

TEST_P(LoopBehavior, PlaysItsLegsAndStopsAfterTheLast)
{
    const LoopCase& c = GetParam();
    ScaleTweenBehavior& behavior = MakeScaleLoop(c.loopType, c.type, 3);
    Step(0); // started
    EXPECT_EQ(Scale(), c.first);
    // Seven samples make 3.5 s: six cover the three legs, and the seventh shows that the value
    // holds once the loop is over.
    EXPECT_THAT(HalfSeconds(7), ::testing::Pointwise(::testing::FloatNear(1e-4f), c.values));
    // Loops count from 0, so the third and last leg is number 2.
    EXPECT_EQ(behavior.CurrentLoop(), 2);
    EXPECT_FALSE(behavior.LoopTween()->IsActive());
}

// To runs from 1 to 3 and From runs from 3 to 1. Repeat plays the same leg again, Yoyo swaps its
// ends, and Increment begins each leg where the last one ended: 1 to 3, 3 to 5, 5 to 7 for To. A
// sample on a whole second still shows the end of the finished leg, so under Repeat the jump back
// to the start is not seen; the next sample is already the middle, 2.
INSTANTIATE_TEST_SUITE_P(
    Table, LoopBehavior,
    ::testing::Values(LoopCase{"ToRepeat", LoopType::Repeat, Type::To, 1, {2, 3, 2, 3, 2, 3, 3}},
                      LoopCase{"ToYoyo", LoopType::Yoyo, Type::To, 1, {2, 3, 2, 1, 2, 3, 3}},
                      LoopCase{"ToIncrement", LoopType::Increment, Type::To, 1, {2, 3, 4, 5, 6, 7, 7}},
                      LoopCase{"FromRepeat", LoopType::Repeat, Type::From, 3, {2, 1, 2, 1, 2, 1, 1}},
                      LoopCase{"FromYoyo", LoopType::Yoyo, Type::From, 3, {2, 1, 2, 3, 2, 1, 1}},
                      LoopCase{
                          "FromIncrement", LoopType::Increment, Type::From, 3, {2, 1, 0, -1, -2, -3, -3}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenBehaviorTest, AYoyoRunsTheWayBackOfItsEasedLeg)
{
    ScaleTweenBehavior& behavior = MakeScaleLoop(LoopType::Yoyo, Type::To, -1);
    behavior.easing = Ease::Type::QuadIn;
    Step(0);
    Step(0.25);
    // QuadIn squares the progress: 0.25 gives 0.0625 of the distance of 2, so the scale is 1.125.
    EXPECT_NEAR(Scale(), 1 + 2 * 0.0625f, 1e-4f);
    Step(0.75);
    Step(0.25);
    // Easing the way back afresh would give 3 - 2 * 0.0625 = 2.875. Running the leg backwards in
    // time puts it at progress 0.75 instead, whose square is 0.5625, so the scale is 2.125.
    EXPECT_NEAR(Scale(), 1 + 2 * 0.5625f, 1e-4f) << "a quarter into the way back: where the leg was at 3/4";
}

TEST_F(TweenBehaviorTest, AnEndlessLoopStopsWhenDisabledAndStartsOverWhenEnabled)
{
    ScaleTweenBehavior& behavior = MakeScaleLoop(LoopType::Increment, Type::To, -1);
    Step(0);
    // Forty half seconds play 20 legs that each add 2, hence 1 + 20 * 2 = 41. With 20 legs done,
    // the current one is number 20, counted from 0.
    HalfSeconds(40);
    EXPECT_NEAR(Scale(), 41, 1e-3f);
    EXPECT_EQ(behavior.CurrentLoop(), 20);

    behavior.SetEnabled(false);
    HalfSeconds(2);
    EXPECT_NEAR(Scale(), 41, 1e-3f) << "stopped where it was";
    EXPECT_EQ(behavior.LoopTween(), nullptr);

    behavior.SetEnabled(true);
    // No Step lies between enabling and this check, so the start value is written at once. It is
    // the original 1, not the 41 where the loop stopped.
    EXPECT_EQ(Scale(), 1.0f) << "the first leg's start";
    EXPECT_THAT(HalfSeconds(3),
                ::testing::Pointwise(::testing::FloatNear(1e-4f), std::vector<float>{2, 3, 4}));
}

TEST_F(TweenBehaviorTest, TheDelayComesBeforeTheFirstLegOnly)
{
    ScaleTweenBehavior& behavior = MakeScaleLoop(LoopType::Repeat, Type::To, -1);
    behavior.delay = 0.5f;
    Step(0);
    // The delay uses up the first half second, so the scale is still 1. The last value is the
    // middle of the second leg, half a second after the first one ended; a second delay would have
    // kept it from getting there.
    EXPECT_THAT(HalfSeconds(4),
                ::testing::Pointwise(::testing::FloatNear(1e-4f), std::vector<float>{1, 2, 3, 2}));
}

TEST_F(TweenBehaviorTest, ACustomCurveShapesTheLegs)
{
    ScaleTweenBehavior& behavior = MakeScaleLoop(LoopType::Repeat, Type::To, -1);
    behavior.hasCustomCurve = true;
    behavior.customCurve = AnimationCurve::Linear(0, 0, 1, 0.5f); // only halfway by the leg's end
    Step(0);
    // At mid-leg the curve gives 0.25, so the scale is 1 + 2 * 0.25 = 1.5. At the end it gives
    // 0.5, which alone would mean a scale of 2.
    EXPECT_THAT(HalfSeconds(3),
                ::testing::Pointwise(::testing::FloatNear(1e-4f), std::vector<float>{1.5f, 3, 1.5f}))
        << "eased by the curve, but each leg ends exactly at the target";
}

TEST_F(TweenBehaviorTest, ADestroyedObjectTakesItsLoopWithIt)
{
    ScaleTweenBehavior& behavior = MakeScaleLoop(LoopType::Repeat, Type::To, -1);
    Step(0);
    // Taken before the destruction, because the behaviour must not be used once its object is
    // gone.
    TweenCase::Ptr tween = behavior.LoopTween();
    GameObject::Destroy(object);
    // Destruction takes effect at the end of a frame, so the first step still runs with the object
    // present and the second without it.
    Step(0.5);
    Step(0.5);
    EXPECT_FALSE(tween->IsActive());
    EXPECT_EQ(Tween::Manager()->Holder(UpdateMethod::Frame).Count(), 0);
}

// Each behaviour loops its own property: two legs of a yoyo, read halfway and at the turn.
struct PropertyLoopCase
{
    const char* name;
    std::function<TweenBehavior&(GameObject&)> make;
    // Widens the property to four components so that one loop can compare every kind. A lone alpha
    // fills all four, and the unused components of a position or rotation are 0.
    std::function<glm::vec4(GameObject&)> read;
    glm::vec4 halfway;
    glm::vec4 turn;
};

class PropertyLoop : public TweenBehaviorTest, public ::testing::WithParamInterface<PropertyLoopCase>
{
};

TEST_P(PropertyLoop, LoopsItsProperty)
{
    GameObject* looped = GameObject::Create("looped");
    TweenBehavior& behavior = GetParam().make(*looped);
    // Duration, easing and direction stay at their defaults. The expected values hold only while
    // those give a one-second leg towards the target that is halfway at half time.
    behavior.loopType = LoopType::Yoyo;
    Step(0);
    ASSERT_NE(behavior.LoopTween(), nullptr);
    Step(0.5);
    glm::vec4 halfway = GetParam().read(*looped);
    Step(0.5);
    glm::vec4 turn = GetParam().read(*looped);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_NEAR(halfway[i], GetParam().halfway[i], 1e-3f) << "halfway, component " << i;
        EXPECT_NEAR(turn[i], GetParam().turn[i], 1e-3f) << "at the turn, component " << i;
    }
}

// Halfway is the mean of start and target: (10, 0) to (30, -40) passes (20, -20), and a fade from
// 1 to 0.2 passes 0.6. The fade has two rows because it drives the alpha of a canvas group as well
// as that of a sprite renderer.
INSTANTIATE_TEST_SUITE_P(
    Behaviors, PropertyLoop,
    ::testing::Values(
        PropertyLoopCase{"AnchoredPosition",
                         [](GameObject& o) -> TweenBehavior&
                         {
                             o.AddComponent<Platform::RectTransform>()->SetAnchoredPosition({10, 0});
                             auto* b = o.AddComponent<AnchoredPositionTweenBehavior>();
                             b->target = {30, -40};
                             return *b;
                         },
                         [](GameObject& o) {
                             return glm::vec4(o.GetComponent<Platform::RectTransform>()->AnchoredPosition(),
                                              0, 0);
                         },
                         {20, -20, 0, 0},
                         {30, -40, 0, 0}},
        PropertyLoopCase{"ColorOfAnImage",
                         [](GameObject& o) -> TweenBehavior&
                         {
                             o.AddComponent<Platform::Image>()->SetColor(Platform::Color::White());
                             auto* b = o.AddComponent<ColorTweenBehavior>();
                             b->target = Platform::Color(1, 0, 0, 1);
                             return *b;
                         },
                         [](GameObject& o)
                         {
                             Platform::Color c = o.GetComponent<Platform::Image>()->GetColor();
                             return glm::vec4(c.r, c.g, c.b, c.a);
                         },
                         {1, 0.5f, 0.5f, 1},
                         {1, 0, 0, 1}},
        PropertyLoopCase{"FadeOfAGroup",
                         [](GameObject& o) -> TweenBehavior&
                         {
                             o.AddComponent<Platform::CanvasGroup>()->SetAlpha(1);
                             auto* b = o.AddComponent<FadeTweenBehavior>();
                             b->target = 0.2f;
                             return *b;
                         },
                         [](GameObject& o)
                         { return glm::vec4(o.GetComponent<Platform::CanvasGroup>()->Alpha()); },
                         glm::vec4(0.6f), glm::vec4(0.2f)},
        PropertyLoopCase{"FadeOfASprite",
                         [](GameObject& o) -> TweenBehavior&
                         {
                             o.AddComponent<Platform::SpriteRenderer>()->SetColor(Platform::Color::White());
                             auto* b = o.AddComponent<FadeTweenBehavior>();
                             b->target = 0;
                             return *b;
                         },
                         [](GameObject& o)
                         { return glm::vec4(o.GetComponent<Platform::SpriteRenderer>()->GetColor().a); },
                         glm::vec4(0.5f), glm::vec4(0)},
        PropertyLoopCase{"Rotate",
                         [](GameObject& o) -> TweenBehavior&
                         {
                             auto* b = o.AddComponent<RotateTweenBehavior>();
                             b->target = {0, 0, 90};
                             return *b;
                         },
                         [](GameObject& o) { return glm::vec4(o.GetTransform().LocalEulerAngles(), 0); },
                         {0, 0, 45, 0},
                         {0, 0, 90, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenBehaviorTest, ABehaviourWithNothingToAnimateStartsNoLoop)
{
    // The object has no component whose alpha could fade. The holder's count is checked too, so a
    // tween that was started but not reported by LoopTween would show.
    auto* behavior = GameObject::Create("bare")->AddComponent<FadeTweenBehavior>();
    Step(0);
    Step(0.5);
    EXPECT_EQ(behavior->LoopTween(), nullptr);
    EXPECT_EQ(Tween::Manager()->Holder(UpdateMethod::Frame).Count(), 0);
}
