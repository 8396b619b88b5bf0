/*
 * Stores the safe area as distances from the four edges, so SafeArea can rebuild the rectangle at
 * whatever size SetSize stored last. SetSafeArea measures against the current size, so a new size
 * goes in first.
 */
#include "platform/render/Screen.h"

#include <algorithm>

namespace Orchardine::Platform
{

ScreenRect Screen::SafeArea()
{
    ScreenRect whole{0, 0, float(width), float(height)};
    if (!hasSafeArea) return whole;
    const Insets& inset = safeAreaInsets;
    ScreenRect safe{inset.left, inset.bottom, whole.width - inset.left - inset.right,
                    whole.height - inset.bottom - inset.top};
    return safe.width > 0 && safe.height > 0 ? safe : whole;
}

void Screen::SetSize(int newWidth, int newHeight)
{
    if (newWidth <= 0 || newHeight <= 0 || (newWidth == width && newHeight == height)) return;
    width = newWidth;
    height = newHeight;
    resized.Invoke(width, height);
}

// On a 540 by 960 screen, {0, 0, 540, 900} gives a top inset of 60; at 540 by 480 SafeArea then
// returns a height of 420.
void Screen::SetSafeArea(ScreenRect area)
{
    // Distances from the edges; a part outside the screen counts as none.
    safeAreaInsets = {std::max(area.x, 0.0f), std::max(area.y, 0.0f),
                      std::max(float(width) - area.x - area.width, 0.0f),
                      std::max(float(height) - area.y - area.height, 0.0f)};
    hasSafeArea = true;
}

} // namespace Orchardine::Platform
