/*
 * Blends values by a progress that may lie outside 0 to 1, with one overload for each animated
 * type.
 */
#pragma once

#include "platform/core/Color.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

// Unclamped interpolation of the value types tweens animate: overshooting curves overshoot.
namespace Orchardine::TweenMath
{

// From 10 to 20, a `t` of 1.1 gives 21.
inline float LerpUnclamped(float from, float to, float t)
{
    return from + (to - from) * t;
}
inline glm::vec2 LerpUnclamped(const glm::vec2& from, const glm::vec2& to, float t)
{
    return from + (to - from) * t;
}
inline glm::vec3 LerpUnclamped(const glm::vec3& from, const glm::vec3& to, float t)
{
    return from + (to - from) * t;
}
inline Platform::Color LerpUnclamped(const Platform::Color& from, const Platform::Color& to, float t)
{
    return Platform::Color::LerpUnclamped(from, to, t);
}
// Along the shorter arc, normalised.
inline glm::quat LerpUnclamped(const glm::quat& from, const glm::quat& to, float t)
{
    // A quaternion and its negative are the same rotation; a negative dot product means the other
    // sign is nearer.
    glm::quat target = glm::dot(from, to) < 0.0f ? -to : to;
    glm::quat mixed = from * (1.0f - t) + target * t;
    float length = glm::length(mixed);
    // A zero length cannot be normalised, so `from` is returned instead of dividing by zero.
    return length > 0.0f ? mixed / length : from;
}

} // namespace Orchardine::TweenMath
