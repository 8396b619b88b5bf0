/*
 * Computes the pixels per canvas unit from the screen size, and keeps the last result so that
 * repeated queries only compare their inputs. Awake ties the scaler to its object's canvas, adding
 * one if there is none.
 */
#include "platform/ui/CanvasScaler.h"

#include "platform/core/GameObject.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace Orchardine::Platform
{

void CanvasScaler::Awake()
{
    Canvas* canvas = GetComponent<Canvas>();
    if (!canvas) canvas = GetGameObject().AddComponent<Canvas>();
    canvas->scaler = this;
}

void CanvasScaler::SetReferenceResolution(glm::vec2 value)
{
    referenceResolution = glm::max(value, glm::vec2(1.0f));
    // No valid match is negative, so the next computation misses the kept result and uses the new
    // resolution.
    lastMatch = -1.0f;
}

float CanvasScaler::MatchWidthOrHeight() const
{
    return fitToScreen ? FittingMatch(Screen::Size()) : matchWidthOrHeight;
}

void CanvasScaler::SetMatchWidthOrHeight(float value)
{
    matchWidthOrHeight = std::clamp(value, 0.0f, 1.0f);
}

float CanvasScaler::FittingMatch(glm::vec2 screenSize)
{
    return screenSize.y > 0 && screenSize.x / screenSize.y > FIT_ASPECT_THRESHOLD ? 1.0f : 0.0f;
}

float CanvasScaler::ComputeScaleFactor(glm::vec2 screenSize) const
{
    if (scaleMode == ScaleMode::ConstantPixelSize) return constantScaleFactor;
    if (screenSize.x <= 0 || screenSize.y <= 0) return lastFactor;
    float match = fitToScreen ? FittingMatch(screenSize) : matchWidthOrHeight;
    if (screenSize == lastScreen && match == lastMatch) return lastFactor;
    lastScreen = screenSize;
    lastMatch = match;
    float logWidth = std::log2(screenSize.x / referenceResolution.x);
    float logHeight = std::log2(screenSize.y / referenceResolution.y);
    // On a screen of 2160 by 1920 with a reference of 1080 by 1920 the logarithms are 1 and 0:
    // match 0 gives 2, match 1 gives 1 and match 0.5 about 1.41.
    lastFactor = std::exp2(logWidth + (logHeight - logWidth) * match);
    return lastFactor;
}

float CanvasScaler::ScaleFactor() const
{
    return ComputeScaleFactor(Screen::Size());
}

} // namespace Orchardine::Platform
