/*
 * Holds the formulas behind the easing types and the registry of authored curves. The built-in
 * formulas sit in a table in the order of Ease::Type, and both ways in read it: Curve calls the
 * formula directly, GetFunction returns a shared object wrapping it. Init refills the two registry
 * statics together, a list of curves and a map from name hash to list position. The lookups by
 * name and by hash fall back to the default curve when the map has no entry.
 */
#include "core/tween/Ease.h"

#include "platform/core/Log.h"

#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>

namespace Orchardine
{

namespace
{
constexpr float PI = std::numbers::pi_v<float>;
constexpr float HALF_PI = PI / 2.0f;

float Pow2(float x)
{
    return std::exp2(x);
}

// sin(πx), exactly 0 at every whole x: the argument is brought into [-0.5, 0.5] before it meets the
// rounded π, so the curves that end on a whole turn end exactly there.
float SinPi(float x)
{
    float turns = std::round(x);
    float sine = std::sin((x - turns) * PI);
    return std::fmod(turns, 2.0f) == 0.0f ? sine : -sine;
}

float Linear(float p)
{
    return p;
}
float QuadIn(float p)
{
    return p * p;
}
float QuadOut(float p)
{
    return -(p * (p - 2));
}
// The halves meet at p = 0.5: 2 × 0.25 = 0.5 on the left, -0.5 + 2 - 1 = 0.5 on the right.
float QuadOutIn(float p)
{
    return p < 0.5f ? 2 * p * p : (-2 * p * p) + (4 * p) - 1;
}
float CubicIn(float p)
{
    return p * p * p;
}
float CubicOut(float p)
{
    float f = p - 1;
    return f * f * f + 1;
}
float CubicInOut(float p)
{
    if (p < 0.5f) return 4 * p * p * p;
    float f = 2 * p - 2;
    return 0.5f * f * f * f + 1;
}
float QuartIn(float p)
{
    return p * p * p * p;
}
float QuartOut(float p)
{
    float f = p - 1;
    // The factor (1 - p) is -f, so the product is already -f⁴: at p = 0 it is -1 and the result is
    // 0.
    return f * f * f * (1 - p) + 1;
}
float QuartInOut(float p)
{
    if (p < 0.5f) return 8 * p * p * p * p;
    float f = p - 1;
    return -8 * f * f * f * f + 1;
}
float QuintIn(float p)
{
    return p * p * p * p * p;
}
float QuintOut(float p)
{
    float f = p - 1;
    return f * f * f * f * f + 1;
}
float QuintInOut(float p)
{
    if (p < 0.5f) return 16 * p * p * p * p * p;
    float f = 2 * p - 2;
    return 0.5f * f * f * f * f * f + 1;
}
float SineIn(float p)
{
    return std::sin((p - 1) * HALF_PI) + 1;
}
float SineOut(float p)
{
    return std::sin(p * HALF_PI);
}
float SineInOut(float p)
{
    return 0.5f * (1 - std::cos(p * PI));
}
float CircIn(float p)
{
    return 1 - std::sqrt(1 - p * p);
}
float CircOut(float p)
{
    return std::sqrt((2 - p) * p);
}
float CircInOut(float p)
{
    if (p < 0.5f) return 0.5f * (1 - std::sqrt(1 - 4 * p * p));
    return 0.5f * (std::sqrt(-((2 * p) - 3) * ((2 * p) - 1)) + 1);
}
float ExpoIn(float p)
{
    // Without the test the start would be 2^-10, about 0.001, instead of exactly 0.
    return p == 0.0f ? p : Pow2(10 * (p - 1));
}
float ExpoOut(float p)
{
    return p == 1.0f ? p : 1 - Pow2(-10 * p);
}
float ExpoInOut(float p)
{
    if (p == 0.0f || p == 1.0f) return p;
    if (p < 0.5f) return 0.5f * Pow2((20 * p) - 10);
    return -0.5f * Pow2((-20 * p) + 10) + 1;
}
float ElasticIn(float p)
{
    // At p = 1 the sine's argument is 6.5π, where the sine is 1, so the growing swings land on the
    // end value.
    return std::sin(13 * HALF_PI * p) * Pow2(10 * (p - 1));
}
float ElasticOut(float p)
{
    return std::sin(-13 * HALF_PI * (p + 1)) * Pow2(-10 * p) + 1;
}
float ElasticInOut(float p)
{
    if (p < 0.5f) return 0.5f * std::sin(13 * HALF_PI * (2 * p)) * Pow2(10 * ((2 * p) - 1));
    return 0.5f * (std::sin(-13 * HALF_PI * (2 * p)) * Pow2(-10 * ((2 * p) - 1)) + 2);
}
// Dips below 0 before it rises: at q = 0.5 it is 0.125 - 0.5 = -0.375. SinPi gives exact zeros at
// q = 0 and q = 1, so the ends are exactly 0 and 1.
float BackCurve(float q)
{
    return q * q * q - q * SinPi(q);
}
float BackIn(float p)
{
    return BackCurve(p);
}
float BackOut(float p)
{
    return 1 - BackCurve(1 - p);
}
float BackInOut(float p)
{
    if (p < 0.5f) return 0.5f * BackCurve(2 * p);
    return 0.5f * (1 - BackCurve(2 - 2 * p)) + 0.5f;
}
// Four parabolas that join at the value 1, where the bounces touch: at p = 8/11 the second gives
// 4.8 - 7.2 + 3.4 = 1. Between touches the value falls back, to 0.7 at p = 6/11.
float BounceOut(float p)
{
    if (p < 4 / 11.0f) return (121 * p * p) / 16.0f;
    if (p < 8 / 11.0f) return (363 / 40.0f * p * p) - (99 / 10.0f * p) + 17 / 5.0f;
    if (p < 9 / 10.0f) return (4356 / 361.0f * p * p) - (35442 / 1805.0f * p) + 16061 / 1805.0f;
    return (54 / 5.0f * p * p) - (513 / 25.0f * p) + 268 / 25.0f;
}
float BounceIn(float p)
{
    return 1 - BounceOut(1 - p);
}
float BounceInOut(float p)
{
    if (p < 0.5f) return 0.5f * BounceIn(p * 2);
    return 0.5f * BounceOut(p * 2 - 1) + 0.5f;
}

using Curve = float (*)(float);

// Indexed by Ease::Type.
constexpr std::array<Curve, Ease::TYPES_COUNT> CURVES = {
    Linear,       QuadIn,     QuadOut,   QuadOutIn, CubicIn,    CubicOut,  CubicInOut, QuartIn,
    QuartOut,     QuartInOut, QuintIn,   QuintOut,  QuintInOut, SineIn,    SineOut,    SineInOut,
    CircIn,       CircOut,    CircInOut, ExpoIn,    ExpoOut,    ExpoInOut, ElasticIn,  ElasticOut,
    ElasticInOut, BackIn,     BackOut,   BackInOut, BounceIn,   BounceOut, BounceInOut};

// One class per curve so that the tween's single virtual call reaches the formula directly.
template <Curve F> class BuiltInEasingFunction final : public IEasingFunction
{
public:
    float Interpolate(float p) const override { return F(p); }
};

template <std::size_t... I>
std::array<std::shared_ptr<const IEasingFunction>, Ease::TYPES_COUNT> MakeFunctions(std::index_sequence<I...>)
{
    return {std::make_shared<BuiltInEasingFunction<CURVES[I]>>()...};
}

std::shared_ptr<const CustomEasingFunction> MakeDefault()
{
    return std::make_shared<CustomEasingFunction>("default", AnimationCurve::Linear(0, 0, 1, 1));
}
} // namespace

std::vector<std::shared_ptr<const CustomEasingFunction>> Ease::customEasingFunctions;
std::unordered_map<std::size_t, int> Ease::customEasingFunctionsLink;

float Ease::Curve(float p, Type type)
{
    // A negative type becomes a huge unsigned index, so the single comparison below rejects values
    // on both sides of the table.
    auto index = static_cast<std::size_t>(type);
    return index < CURVES.size() ? CURVES[index](p) : p;
}

const std::shared_ptr<const IEasingFunction>& Ease::GetFunction(Type type)
{
    static const auto functions = MakeFunctions(std::make_index_sequence<TYPES_COUNT>{});
    auto index = static_cast<std::size_t>(type);
    return index < functions.size() ? functions[index] : functions[0];
}

const std::shared_ptr<const CustomEasingFunction>& Ease::DefaultEasingFunction()
{
    static const auto defaultEasingFunction = MakeDefault();
    return defaultEasingFunction;
}

void Ease::Init(const std::vector<CustomEasingFunction>& functions)
{
    customEasingFunctions.clear();
    customEasingFunctionsLink.clear();
    for (const CustomEasingFunction& function : functions)
    {
        auto stored = std::make_shared<CustomEasingFunction>(function);
        // Measures the copy itself, so its cached length matches its curve whatever length the
        // source held.
        stored->Init();
        // The list size before the push is the position this curve is about to get. With names A,
        // B, A the map holds A → 0 and B → 1; the third curve is stored at 2 with no link to it.
        customEasingFunctionsLink.try_emplace(NameHash(stored->Name()),
                                              static_cast<int>(customEasingFunctions.size()));
        customEasingFunctions.push_back(std::move(stored));
    }
    DefaultEasingFunction();
}

// std::hash is only sure to repeat within one run of the program, so these values must not be
// saved.
std::size_t Ease::NameHash(std::string_view name)
{
    return std::hash<std::string_view>{}(name);
}

std::shared_ptr<const CustomEasingFunction> Ease::GetCustomEasingFunction(std::string_view name)
{
    auto found = customEasingFunctionsLink.find(NameHash(name));
    // The caller gets a share of ownership, so a curve in use outlives a later Init that clears
    // the list.
    if (found != customEasingFunctionsLink.end()) return customEasingFunctions[found->second];
    Platform::Log::Error("[Tween]: Custom easing " + std::string(name) + " is missing!");
    return DefaultEasingFunction();
}

std::shared_ptr<const CustomEasingFunction> Ease::GetCustomEasingFunction(std::size_t nameHash)
{
    auto found = customEasingFunctionsLink.find(nameHash);
    if (found != customEasingFunctionsLink.end()) return customEasingFunctions[found->second];
    Platform::Log::Error("[Tween]: Custom easing is missing!");
    return DefaultEasingFunction();
}

} // namespace Orchardine
