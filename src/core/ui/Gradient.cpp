/*
 * Samples colour and alpha from two separate key lists and joins the results. Both lists must be
 * in ascending time order, because Sample stops at the first key at or after the time and does not
 * sort.
 */
#include "core/ui/Gradient.h"

#include <algorithm>

namespace Orchardine
{
namespace
{
// Linear blend between the keys around `time`, flat outside them.
template <class Key, class Value, class Get>
Value Sample(const std::vector<Key>& keys, float time, Value fallback, Get get)
{
    if (keys.empty()) return fallback;
    if (time <= keys.front().time) return get(keys.front());
    for (size_t i = 1; i < keys.size(); ++i)
    {
        const Key& next = keys[i];
        // Two keys at the same time make a hard step: that exact time gives the first key, and
        // anything later blends on from the second.
        if (time > next.time) continue;
        const Key& previous = keys[i - 1];
        float span = next.time - previous.time;
        // For keys at 0.2 and 0.6, time 0.3 gives t = 0.25, a quarter of the way to the next key.
        float t = span > 0 ? (time - previous.time) / span : 1.0f;
        return get(previous) + (get(next) - get(previous)) * t;
    }
    return get(keys.back());
}
} // namespace

Platform::Color Gradient::Evaluate(float time) const
{
    time = std::clamp(time, 0.0f, 1.0f);
    Platform::Color color = Sample(colorKeys, time, Platform::Color::White(),
                                   [](const GradientColorKey& key) { return key.color; });
    // Replaces whatever alpha the colour keys carried; without alpha keys the result is opaque.
    color.a = Sample(alphaKeys, time, 1.0f, [](const GradientAlphaKey& key) { return key.alpha; });
    return color;
}

float Gradient::FirstOpaqueTime(float fallback) const
{
    // Looks at the keys alone, not at blended values, and returns the fallback when none is
    // opaque.
    for (const GradientAlphaKey& key : alphaKeys)
        if (key.alpha >= 1.0f) return key.time;
    return fallback;
}

float Gradient::LastOpaqueTime(float fallback) const
{
    for (auto it = alphaKeys.rbegin(); it != alphaKeys.rend(); ++it)
        if (it->alpha >= 1.0f) return it->time;
    return fallback;
}

} // namespace Orchardine
