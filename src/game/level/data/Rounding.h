#pragma once

#include <cmath>

namespace Orchardine
{

// Nearest integer, halves to even (2.5 -> 2, 3.5 -> 4).
inline float RoundHalfToEven(float value)
{
    return std::nearbyint(value);
}

// One decimal: value x 10 rounded halves to even, x 0.1.
inline float RoundToTenths(float value)
{
    return RoundHalfToEven(value * 10.0f) * 0.1f;
}

} // namespace Orchardine
