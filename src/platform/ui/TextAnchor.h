#pragma once

namespace Orchardine::Platform
{

// Where content sits inside a rectangle: text alignment, layout group child alignment.
enum class TextAnchor
{
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// 0 (left), 0.5 or 1 (right) across; 0 (upper), 0.5 or 1 (lower) down.
inline float HorizontalFraction(TextAnchor anchor)
{
    return float(int(anchor) % 3) * 0.5f;
}
inline float VerticalFractionFromTop(TextAnchor anchor)
{
    return float(int(anchor) / 3) * 0.5f;
}

} // namespace Orchardine::Platform
