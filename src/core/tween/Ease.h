#pragma once

#include "core/tween/CustomEasingFunction.h"
#include "core/tween/IEasingFunction.h"

#include <cstddef>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Orchardine
{

// The built-in easing curves and the named custom curves authored in the tween init module.
class Ease
{
public:
    enum class Type
    {
        Linear = 0,
        QuadIn = 1,
        QuadOut = 2,
        QuadOutIn = 3, // the quadratic in-out curve
        CubicIn = 4,
        CubicOut = 5,
        CubicInOut = 6,
        QuartIn = 7,
        QuartOut = 8,
        QuartInOut = 9,
        QuintIn = 10,
        QuintOut = 11,
        QuintInOut = 12,
        SineIn = 13,
        SineOut = 14,
        SineInOut = 15,
        CircIn = 16,
        CircOut = 17,
        CircInOut = 18,
        ExpoIn = 19,
        ExpoOut = 20,
        ExpoInOut = 21,
        ElasticIn = 22,
        ElasticOut = 23,
        ElastinInOut = 24,
        ElasticInOut = ElastinInOut,
        BackIn = 25,
        BackOut = 26,
        BackInOut = 27,
        BounceIn = 28,
        BounceOut = 29,
        BounceInOut = 30
    };
    static constexpr int TYPES_COUNT = 31;

    // The built-in curve of `type` at `p`; an unknown type is linear.
    static float Interpolate(float p, Type type) { return type == Type::Linear ? p : Curve(p, type); }
    // The shared curve object of a built-in type; valid for the whole run.
    static const std::shared_ptr<const IEasingFunction>& GetFunction(Type type);

    // Replaces the named custom curves with `functions`, in order; a name already taken keeps its
    // first curve.
    static void Init(const std::vector<CustomEasingFunction>& functions);
    // The custom curve of that name; a missing name logs an error and returns the default curve.
    static std::shared_ptr<const CustomEasingFunction> GetCustomEasingFunction(std::string_view name);
    // The same lookup by the name's hash (see NameHash).
    static std::shared_ptr<const CustomEasingFunction> GetCustomEasingFunction(std::size_t nameHash);
    static std::size_t NameHash(std::string_view name);
    // "default": a straight curve from (0, 0) to (1, 1).
    static const std::shared_ptr<const CustomEasingFunction>& DefaultEasingFunction();

private:
    static float Curve(float p, Type type);

    static std::vector<std::shared_ptr<const CustomEasingFunction>> customEasingFunctions;
    static std::unordered_map<std::size_t, int> customEasingFunctionsLink;
};

} // namespace Orchardine
