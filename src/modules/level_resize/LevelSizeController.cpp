/*
 * Picks the authored preset closest to the current screen by a point score for orientation, pixel
 * size and aspect ratio. The size comes from the main camera or, without one, the screen; the
 * presets are scored in order and the best index is returned, with -1 turned into an empty
 * optional.
 */
#include "modules/level_resize/LevelSizeController.h"

#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"

#include <algorithm>
#include <cmath>

namespace Orchardine
{

namespace
{
// The most a preset can reach is 7. On a 1170 x 2532 screen (aspect about 2.16), a 1080 x 2340
// preset with aspect 2.17 gets 3 for portrait and 3 for aspect, but nothing for size, as the
// heights differ by 192. A square screen earns no orientation points.
int Score(const ScreenSize& preset, float w, float h, float aspect)
{
    int score = 0;
    bool landscape = w > h && preset.width > preset.height;
    bool portrait = w < h && preset.width < preset.height;
    if (landscape || portrait) score += 3;
    if (std::fabs(preset.width - w) < 100.0f && std::fabs(preset.height - h) < 100.0f) score += 1;
    float difference = std::fabs(preset.aspectRatio - aspect);
    if (difference < 0.06f)
        score += 3;
    else if (difference < 0.12f)
        score += 2;
    else if (difference < 0.18f)
        score += 1;
    return score;
}
} // namespace

int LevelSizeController::GetRecommendedScreenSizeIndex() const
{
    if (const Platform::Camera* camera = Platform::Camera::Main())
        return GetRecommendedScreenSizeIndex(float(camera->PixelWidth()), float(camera->PixelHeight()));
    return GetRecommendedScreenSizeIndex(float(Platform::Screen::Width()), float(Platform::Screen::Height()));
}

int LevelSizeController::GetRecommendedScreenSizeIndex(float w, float h) const
{
    if (screenSizes.empty()) return -1;
    float shortSide = std::min(w, h);
    // A zero side gives aspect 0 instead of a division by zero.
    float aspect = shortSide > 0 ? std::max(w, h) / shortSide : 0.0f;
    int best = 0;
    int bestScore = Score(screenSizes[0], w, h, aspect);
    for (size_t i = 1; i < screenSizes.size(); ++i)
    {
        int score = Score(screenSizes[i], w, h, aspect);
        // Strictly greater, so the earlier preset wins a tie.
        if (score > bestScore)
        {
            bestScore = score;
            best = int(i);
        }
    }
    return best;
}

std::optional<ScreenSize> LevelSizeController::GetRecommendedScreenSize() const
{
    int index = GetRecommendedScreenSizeIndex();
    if (index < 0)
    {
        Platform::Log::Warning("No recommended screen size found.");
        return std::nullopt;
    }
    return screenSizes[size_t(index)];
}

} // namespace Orchardine
