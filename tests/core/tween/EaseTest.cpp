/*
 * Compares the easing functions with formulas written out separately in double precision, then
 * checks animation curves and the custom easings looked up by name. One table of formulas feeds
 * the parameterised tests, which read each easing both by its type and through its function
 * object. The curve tests work on plain values, while the custom easing tests register their
 * curves through the tween fixture first. Easings map progress 0 to 1, and custom curves stretch
 * that range over their own length in time.
 */
#include "TweenFixture.h"

#include "core/tween/AnimationCurve.h"
#include "core/tween/Ease.h"
#include "core/tween/Tween.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>

using namespace Orchardine;

namespace
{
constexpr double PI = std::numbers::pi;
constexpr double H = PI / 2;

// Four parabolas, tested in rising order of p so that each test need only give its upper limit.
// Neighbours meet at height 1: at p = 4/11 the first gives 1 and the second 1.2 - 3.6 + 3.4 = 1.
// Between the touches the curve dips, as at p = 6/11 where it is 0.7.
double Bounce(double p)
{
    if (p < 4 / 11.0) return 121 * p * p / 16;
    if (p < 8 / 11.0) return 363 / 40.0 * p * p - 99 / 10.0 * p + 17 / 5.0;
    if (p < 9 / 10.0) return 4356 / 361.0 * p * p - 35442 / 1805.0 * p + 16061 / 1805.0;
    return 54 / 5.0 * p * p - 513 / 25.0 * p + 268 / 25.0;
}
// Drops below zero before it rises to 1, which is what makes the Back easings overshoot. The Out
// and InOut rows feed it mirrored progress, 1 - p or 2 - 2p.
double Back(double q)
{
    return q * q * q - q * std::sin(q * PI);
}

struct Curve
{
    Ease::Type type;
    // Becomes the suffix of the generated test name, so it must be unique and made of letters and
    // digits.
    const char* name;
    std::function<double(double)> f;
};

// The easing table, in double precision.
const Curve CURVES[] = {
    {Ease::Type::Linear, "Linear", [](double p) { return p; }},
    {Ease::Type::QuadIn, "QuadIn", [](double p) { return std::pow(p, 2); }},
    {Ease::Type::QuadOut, "QuadOut", [](double p) { return -p * (p - 2); }},
    {Ease::Type::QuadOutIn, "QuadOutIn",
     [](double p) { return p < 0.5 ? 2 * p * p : -2 * p * p + 4 * p - 1; }},
    {Ease::Type::CubicIn, "CubicIn", [](double p) { return std::pow(p, 3); }},
    {Ease::Type::CubicOut, "CubicOut", [](double p) { return std::pow(p - 1, 3) + 1; }},
    {Ease::Type::CubicInOut, "CubicInOut",
     [](double p) { return p < 0.5 ? 4 * std::pow(p, 3) : 0.5 * std::pow(2 * p - 2, 3) + 1; }},
    {Ease::Type::QuartIn, "QuartIn", [](double p) { return std::pow(p, 4); }},
    {Ease::Type::QuartOut, "QuartOut", [](double p) { return std::pow(p - 1, 3) * (1 - p) + 1; }},
    {Ease::Type::QuartInOut, "QuartInOut",
     [](double p) { return p < 0.5 ? 8 * std::pow(p, 4) : -8 * std::pow(p - 1, 4) + 1; }},
    {Ease::Type::QuintIn, "QuintIn", [](double p) { return std::pow(p, 5); }},
    {Ease::Type::QuintOut, "QuintOut", [](double p) { return std::pow(p - 1, 5) + 1; }},
    {Ease::Type::QuintInOut, "QuintInOut",
     [](double p) { return p < 0.5 ? 16 * std::pow(p, 5) : 0.5 * std::pow(2 * p - 2, 5) + 1; }},
    {Ease::Type::SineIn, "SineIn", [](double p) { return std::sin((p - 1) * H) + 1; }},
    {Ease::Type::SineOut, "SineOut", [](double p) { return std::sin(p * H); }},
    {Ease::Type::SineInOut, "SineInOut", [](double p) { return 0.5 * (1 - std::cos(p * PI)); }},
    {Ease::Type::CircIn, "CircIn", [](double p) { return 1 - std::sqrt(1 - p * p); }},
    {Ease::Type::CircOut, "CircOut", [](double p) { return std::sqrt((2 - p) * p); }},
    {Ease::Type::CircInOut, "CircInOut",
     [](double p)
     {
         // The halves meet at 0.5: from p = 0.5 on, the product under the second root runs from 0
         // up to 1, so the root stays real.
         return p < 0.5 ? 0.5 * (1 - std::sqrt(1 - 4 * p * p))
                        : 0.5 * (std::sqrt(-(2 * p - 3) * (2 * p - 1)) + 1);
     }},
    {Ease::Type::ExpoIn, "ExpoIn", [](double p) { return p == 0 ? 0 : std::pow(2, 10 * (p - 1)); }},
    {Ease::Type::ExpoOut, "ExpoOut", [](double p) { return p == 1 ? 1 : 1 - std::pow(2, -10 * p); }},
    {Ease::Type::ExpoInOut, "ExpoInOut",
     [](double p)
     {
         // The ends need their own case because the powers do not reach them: at p = 0 the formula
         // would give 0.5 · 2^-10, about 0.0005, far outside the tolerance of the comparison.
         if (p == 0 || p == 1) return p;
         return p < 0.5 ? 0.5 * std::pow(2, 20 * p - 10) : -0.5 * std::pow(2, 10 - 20 * p) + 1;
     }},
    {Ease::Type::ElasticIn, "ElasticIn",
     [](double p) { return std::sin(13 * H * p) * std::pow(2, 10 * (p - 1)); }},
    {Ease::Type::ElasticOut, "ElasticOut",
     [](double p) { return std::sin(-13 * H * (p + 1)) * std::pow(2, -10 * p) + 1; }},
    {Ease::Type::ElastinInOut, "ElastinInOut",
     [](double p)
     {
         // At p = 0.5 the second half has sin(-13π/2) = -1, so it starts at 0.5 · (-1 + 2) = 0.5,
         // where the first half ends.
         return p < 0.5 ? 0.5 * std::sin(13 * H * 2 * p) * std::pow(2, 10 * (2 * p - 1))
                        : 0.5 * (std::sin(-13 * H * 2 * p) * std::pow(2, -10 * (2 * p - 1)) + 2);
     }},
    {Ease::Type::BackIn, "BackIn", [](double p) { return std::pow(p, 3) - p * std::sin(p * PI); }},
    {Ease::Type::BackOut, "BackOut", [](double p) { return 1 - Back(1 - p); }},
    {Ease::Type::BackInOut, "BackInOut",
     [](double p) { return p < 0.5 ? 0.5 * Back(2 * p) : 0.5 * (1 - Back(2 - 2 * p)) + 0.5; }},
    {Ease::Type::BounceIn, "BounceIn", [](double p) { return 1 - Bounce(1 - p); }},
    {Ease::Type::BounceOut, "BounceOut", Bounce},
    {Ease::Type::BounceInOut, "BounceInOut",
     [](double p) { return p < 0.5 ? 0.5 * (1 - Bounce(1 - 2 * p)) : 0.5 * Bounce(2 * p - 1) + 0.5; }},
};

class EaseCurve : public ::testing::TestWithParam<Curve>
{
};
} // namespace

TEST(EaseTable, HasOneCurvePerType)
{
    // Asserted rather than expected, because the loop below indexes the table up to TYPES_COUNT
    // and would run past a shorter one. A new type therefore needs a row at the position of its
    // enum value.
    ASSERT_EQ(std::size(CURVES), static_cast<size_t>(Ease::TYPES_COUNT));
    for (int i = 0; i < Ease::TYPES_COUNT; ++i)
        EXPECT_EQ(static_cast<int>(CURVES[i].type), i) << CURVES[i].name;
}

TEST_P(EaseCurve, MatchesItsFormula)
{
    const Curve& curve = GetParam();
    // The samples fall on both sides of 0.5 and on it, where the InOut formulas change branch, and
    // reach all four pieces of Bounce.
    for (double p : {0.0, 0.1, 0.3, 0.45, 0.5, 0.55, 0.7, 0.85, 0.95, 1.0})
    {
        // Narrowed only after the formula has run, so the tolerance covers the rounding of the
        // tested float code and not that of the reference.
        float expected = static_cast<float>(curve.f(p));
        EXPECT_NEAR(Ease::Interpolate(static_cast<float>(p), curve.type), expected, 2e-5f) << "p = " << p;
        EXPECT_NEAR(Ease::GetFunction(curve.type)->Interpolate(static_cast<float>(p)), expected, 2e-5f)
            << "p = " << p;
    }
}

// Compares with == because a tween must start and finish on its exact values; a near comparison
// would let a small residue of a power or a sine through.
TEST_P(EaseCurve, StartsAtExactlyZeroAndEndsAtExactlyOne)
{
    EXPECT_EQ(Ease::Interpolate(0.0f, GetParam().type), 0.0f);
    EXPECT_EQ(Ease::Interpolate(1.0f, GetParam().type), 1.0f);
    EXPECT_EQ(Ease::GetFunction(GetParam().type)->Interpolate(0.0f), 0.0f);
    EXPECT_EQ(Ease::GetFunction(GetParam().type)->Interpolate(1.0f), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Table, EaseCurve, ::testing::ValuesIn(CURVES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AnimationCurve, EvaluatesHermiteSegmentsAndHoldsItsEnds)
{
    AnimationCurve flat = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_FLOAT_EQ(flat.Evaluate(0.5f), 0.5f);
    // 3 · 0.0625 - 2 · 0.015625 = 0.15625. A straight line would give 0.25, so this sample tells
    // the two shapes apart, which the one at 0.5 cannot.
    EXPECT_FLOAT_EQ(flat.Evaluate(0.25f), 0.15625f); // 3s² − 2s³
    EXPECT_FLOAT_EQ(flat.Evaluate(-1.0f), 0.0f);
    EXPECT_FLOAT_EQ(flat.Evaluate(2.0f), 1.0f);

    // From value 2 at time 0 to 10 at time 4, a slope of 2: time 1 gives 2 + 2 = 4.
    AnimationCurve line = AnimationCurve::Linear(0, 2, 4, 10);
    EXPECT_FLOAT_EQ(line.Evaluate(1.0f), 4.0f);
    EXPECT_FLOAT_EQ(line.Evaluate(3.0f), 8.0f);

    // A rise and fall through three keys with a slope of 2 at both ends: the middle segment's
    // Hermite value at s = 0.5 is 0.5·0 + 0.125·1·2 + 0.5·1 − 0.125·1·0.
    AnimationCurve bump{{0, 0, 0, 2}, {1, 1, 0, 0}, {2, 0, -2, 0}};
    EXPECT_FLOAT_EQ(bump.Evaluate(0.5f), 0.75f);
    // The falling segment mirrors the rising one: 0.5 · 1 - 0.125 · (-2) = 0.75, with the incoming
    // tangent of the last key.
    EXPECT_FLOAT_EQ(bump.Evaluate(1.5f), 0.75f);
    EXPECT_EQ(bump.LastKeyTime(), 2.0f);
}

TEST(AnimationCurve, KeepsKeysInTimeOrderAndStepsOnInfiniteTangents)
{
    AnimationCurve curve;
    // A curve without keys evaluates to 0.
    EXPECT_EQ(curve.Evaluate(0.5f), 0.0f);
    curve.AddKey({1, 5, 0, 0});
    // AddKey returns the index where the key ends up: added second but earlier in time, it goes to
    // 0.
    EXPECT_EQ(curve.AddKey({0, 1, 0, INFINITY}), 0);
    EXPECT_EQ(curve.AddKey({1, 7, 0, 0}), 1) << "same time replaces";
    ASSERT_EQ(curve.Length(), 2);
    // The infinite outgoing tangent holds the left key's value right up to the next key, whose own
    // value takes over at time 1.
    EXPECT_EQ(curve.Evaluate(0.9f), 1.0f);
    EXPECT_EQ(curve.Evaluate(1.0f), 7.0f);
}

namespace
{
class CustomEasing : public Testing::TweenFixture
{
protected:
    void ConfigureModule(TweenInitModule& authored) override
    {
        // The two curves named "pop" differ in length and height so that a lookup shows which one
        // it found: halfway, the first gives 2 and the second 4.5.
        authored.customEasingFunctions = {
            CustomEasingFunction("pop", AnimationCurve::Linear(0, 0, 2, 4)),
            CustomEasingFunction("pop", AnimationCurve::Linear(0, 0, 1, 9)),
            CustomEasingFunction("hold", AnimationCurve{{0, 0, 0, 0}, {0.5f, 1, 0, 0}}),
        };
    }
};
} // namespace

TEST_F(CustomEasing, NamedCurvesReadTheWholeCurveAndTheFirstNameWins)
{
    auto pop = Ease::GetCustomEasingFunction("pop");
    EXPECT_EQ(pop->TotalEasingTime(), 2.0f);
    EXPECT_FLOAT_EQ(pop->Interpolate(0.5f), 2.0f) << "p 0.5 is time 1 of the first 'pop'";
    EXPECT_EQ(Ease::GetCustomEasingFunction(Ease::NameHash("hold"))->Name(), "hold");
    // The repeated name is dropped without a log entry.
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(CustomEasing, AMissingNameLogsAndFallsBackToTheStraightDefault)
{
    auto byName = Ease::GetCustomEasingFunction("wobble");
    auto byHash = Ease::GetCustomEasingFunction(Ease::NameHash("wobble"));
    // Only the lookup by name can put the name in its message; the lookup by hash logs a shorter
    // one.
    EXPECT_EQ(log.Count(Platform::LogLevel::Error, "[Tween]: Custom easing wobble is missing!"), 1);
    EXPECT_EQ(log.Count(Platform::LogLevel::Error, "[Tween]: Custom easing is missing!"), 1);
    EXPECT_EQ(byName, Ease::DefaultEasingFunction());
    EXPECT_EQ(byHash->Name(), "default");
    EXPECT_FLOAT_EQ(byName->Interpolate(0.3f), 0.3f);
}

TEST_F(CustomEasing, TweensEaseWithNamedAndAuthoredCurves)
{
    float named = 0, authored = 0;
    Tween::DoFloat(0, 1, 1, [&](float v) { named = v; })
        ->SetCustomEasing(Ease::GetCustomEasingFunction("hold"));
    Tween::DoFloat(0, 1, 1, [&](float v) { authored = v; })
        ->SetCurveEasing(AnimationCurve::Linear(0, 0, 4, 2)); // p × 4, read as half of it
    Step(0.25);
    // "hold" ends at time 0.5, so a quarter of the tween reads it at time 0.125, a quarter of its
    // length: 0.15625.
    EXPECT_FLOAT_EQ(named, AnimationCurve({{0, 0, 0, 0}, {0.5f, 1, 0, 0}}).Evaluate(0.125f));
    EXPECT_FLOAT_EQ(authored, 0.5f);
}
