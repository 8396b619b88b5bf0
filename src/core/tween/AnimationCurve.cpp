/*
 * Keeps keyframes in ascending time and evaluates the curve between them. The constructor's sort
 * and AddKey's insertion maintain that order, on which the binary searches in AddKey and Evaluate
 * depend.
 */
#include "core/tween/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Orchardine
{

namespace
{
bool EarlierKey(const Keyframe& a, const Keyframe& b)
{
    return a.time < b.time;
}
} // namespace

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys)
    : AnimationCurve(std::vector<Keyframe>(keys))
{
}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys(std::move(keys))
{
    // The parameter of the same name has been moved from, hence this->. Keys with equal times keep
    // their given order and are not merged.
    std::stable_sort(this->keys.begin(), this->keys.end(), EarlierKey);
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd)
{
    // Equal times would divide by zero, so the result is a constant at valueStart; valueEnd is
    // ignored.
    if (timeStart == timeEnd) return AnimationCurve{Keyframe{timeStart, valueStart, 0, 0}};
    float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    return AnimationCurve{Keyframe{timeStart, valueStart, 0, slope}, Keyframe{timeEnd, valueEnd, slope, 0}};
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd)
{
    if (timeStart == timeEnd) return AnimationCurve{Keyframe{timeStart, valueStart, 0, 0}};
    return AnimationCurve{Keyframe{timeStart, valueStart, 0, 0}, Keyframe{timeEnd, valueEnd, 0, 0}};
}

int AnimationCurve::AddKey(const Keyframe& key)
{
    auto at = std::lower_bound(keys.begin(), keys.end(), key, EarlierKey);
    // lower_bound stops at the first key that is not earlier, so a key with the same time can only
    // be here.
    if (at != keys.end() && at->time == key.time)
        *at = key;
    else
        at = keys.insert(at, key);
    return static_cast<int>(at - keys.begin());
}

float AnimationCurve::Evaluate(float time) const
{
    if (keys.empty()) return 0.0f;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;

    // For a time strictly between the end keys this finds the first later key, so both neighbours
    // exist and span is positive.
    auto right = std::upper_bound(keys.begin(), keys.end(), time,
                                  [](float t, const Keyframe& key) { return t < key.time; });
    const Keyframe& k1 = *right;
    const Keyframe& k0 = *(right - 1);
    if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) return k0.value;

    float span = k1.time - k0.time;
    // With flat keys (0, 0) and (2, 10), time 0.5 gives s = 0.25, h01 = 0.15625 and a result of
    // 1.5625.
    float s = (time - k0.time) / span;
    float s2 = s * s;
    float s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1;
    float h10 = s3 - 2 * s2 + s;
    float h01 = -2 * s3 + 3 * s2;
    float h11 = s3 - s2;
    // Tangents are slopes per unit of time while s runs from 0 to 1, so span rescales them.
    return h00 * k0.value + h10 * span * k0.outTangent + h01 * k1.value + h11 * span * k1.inTangent;
}

} // namespace Orchardine
