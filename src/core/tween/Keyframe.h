#pragma once

namespace Orchardine
{

// One key of an authored curve: the value at `time` and the slopes on either side of it.
struct Keyframe
{
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;

    constexpr bool operator==(const Keyframe&) const = default;
};

} // namespace Orchardine
