#pragma once

#include "core/tween/Keyframe.h"

#include <initializer_list>
#include <vector>

namespace Orchardine
{

// An authored curve: keys sorted by time, cubic Hermite segments between neighbouring keys built
// from the value and tangents of both ends. Before the first key and after the last one the curve
// holds the end value; an infinite tangent makes its segment a step that holds the left value.
class AnimationCurve
{
public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys);
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (timeStart, valueStart) to (timeEnd, valueEnd).
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // An S curve with flat ends from (timeStart, valueStart) to (timeEnd, valueEnd).
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

    float Evaluate(float time) const;

    // Inserts the key in time order; returns its index. A key at an existing time replaces it.
    int AddKey(const Keyframe& key);
    const std::vector<Keyframe>& Keys() const { return keys; }
    int Length() const { return static_cast<int>(keys.size()); }
    // The time of the last key; 0 for an empty curve.
    float LastKeyTime() const { return keys.empty() ? 0.0f : keys.back().time; }

private:
    std::vector<Keyframe> keys;
};

} // namespace Orchardine
