#include "platform/render/Screen.h"

namespace Orchardine::Platform
{

void Screen::SetSize(int newWidth, int newHeight)
{
    if (newWidth <= 0 || newHeight <= 0 || (newWidth == width && newHeight == height)) return;
    width = newWidth;
    height = newHeight;
    if (hasSafeArea && (safeArea.x + safeArea.width > width || safeArea.y + safeArea.height > height))
        hasSafeArea = false;
    resized.Invoke(width, height);
}

void Screen::SetSafeArea(ScreenRect area)
{
    safeArea = area;
    hasSafeArea = true;
}

} // namespace Orchardine::Platform
