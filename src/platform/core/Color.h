/*
 * Holds a colour as four floats, with arithmetic that can run at compile time. The operators and
 * LerpUnclamped leave results outside 0..1 as they are, while Lerp limits its fraction first and
 * then uses the same formula. Range is enforced on the way out, when ToRgba8 packs the components
 * into bytes.
 */
#pragma once

#include <algorithm>
#include <cstdint>

namespace Orchardine::Platform
{

// A linear RGBA colour with components in 0..1.
struct Color
{
    float r = 0, g = 0, b = 0, a = 1;

    constexpr Color() = default;
    constexpr Color(float r, float g, float b, float a = 1.0f) : r(r), g(g), b(b), a(a) {}

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }
    static constexpr Color Yellow() { return {1, 0.92f, 0.016f, 1}; }

    // From 0xRRGGBB or 0xRRGGBBAA bytes.
    static constexpr Color FromRgb(std::uint32_t rgb, float alpha = 1.0f)
    {
        return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
    }

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    // Unclamped interpolation, as tweens with overshooting curves need.
    static constexpr Color LerpUnclamped(const Color& from, const Color& to, float t)
    {
        // A fraction of 1.2 between components 0 and 1 gives 1.2, so an overshoot survives until
        // the colour is packed.
        return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
                from.a + (to.a - from.a) * t};
    }
    static constexpr Color Lerp(const Color& from, const Color& to, float t)
    {
        return LerpUnclamped(from, to, std::clamp(t, 0.0f, 1.0f));
    }

    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Alpha is scaled along with the colour; follow with WithAlpha to keep the opacity.
    constexpr Color operator*(float k) const { return {r * k, g * k, b * k, a * k}; }
    constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr bool operator==(const Color&) const = default;

    // Packed as 0xAABBGGRR bytes (little-endian RGBA in memory), clamped.
    std::uint32_t ToRgba8() const
    {
        // The added 0.5 turns the truncating cast into rounding: 0.5 gives 127.5 + 0.5 = 128, and
        // 1 gives 255.5, cut to 255. Without the clamp, 1.2 would give 306 and spill into the next
        // channel's bits.
        auto byte = [](float v)
        { return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
        return byte(r) | (byte(g) << 8) | (byte(b) << 16) | (byte(a) << 24);
    }
};

} // namespace Orchardine::Platform
