#pragma once

#include "platform/core/Color.h"

#include <vector>

namespace Orchardine
{

struct GradientColorKey
{
    Platform::Color color;
    float time = 0; // 0..1
};

struct GradientAlphaKey
{
    float alpha = 1;
    float time = 0; // 0..1
};

// A colour ramp over 0..1 made of colour keys and separate alpha keys, each blended linearly
// between neighbouring keys and held flat before the first and after the last. Keys are kept in
// the order given; they are expected by ascending time. No colour keys give white, no alpha keys
// full opacity.
class Gradient
{
public:
    std::vector<GradientColorKey> colorKeys;
    std::vector<GradientAlphaKey> alphaKeys;

    Gradient() = default;
    Gradient(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas)
        : colorKeys(std::move(colors)), alphaKeys(std::move(alphas))
    {
    }

    Platform::Color Evaluate(float time) const;

    // The time of the first and of the last alpha key that is fully opaque; `fallback` when no key
    // is.
    float FirstOpaqueTime(float fallback) const;
    float LastOpaqueTime(float fallback) const;
};

} // namespace Orchardine
