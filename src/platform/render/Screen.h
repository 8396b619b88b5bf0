#pragma once

#include "platform/core/Event.h"

#include <glm/vec2.hpp>

namespace Orchardine::Platform
{

// A rectangle in screen pixels, (0, 0) at the bottom left.
struct ScreenRect
{
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
};

// The drawing surface: its size in pixels, the part of it not covered by notches or rounded
// corners, and its pixel density. Set by the window (or the offscreen surface, or a test); read by
// the camera, the interface canvas and the input. Screen coordinates have (0, 0) at the bottom left
// and y upward.
class Screen
{
public:
    static int Width() { return width; }
    static int Height() { return height; }
    static glm::vec2 Size() { return {float(width), float(height)}; }
    // The whole screen unless a platform reports a smaller safe area. A safe area keeps its distance
    // from each edge (a notch stays a notch) when the screen is resized; insets that leave nothing
    // of a smaller screen give the whole screen instead.
    static ScreenRect SafeArea();
    static float Dpi() { return dpi; }

    // Changes the size; raises `resized` on a change.
    static void SetSize(int newWidth, int newHeight);
    // A safe area of the screen at its current size.
    static void SetSafeArea(ScreenRect area);
    static void ClearSafeArea() { hasSafeArea = false; }
    static void SetDpi(float value) { dpi = value; }

    // (width, height) after every change of size.
    static inline Event<int, int> resized;

private:
    static inline int width = 540;
    static inline int height = 960;
    struct Insets
    {
        float left, bottom, right, top;
    };
    static inline Insets safeAreaInsets{};
    static inline bool hasSafeArea = false;
    static inline float dpi = 96.0f;
};

} // namespace Orchardine::Platform
