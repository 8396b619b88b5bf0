#pragma once

#include "core/tween/TweenCase.h"
#include "core/tween/UpdateMethod.h"
#include "platform/ui/RectTransform.h"

#include <glm/vec2.hpp>

namespace Orchardine
{

// Tweens of an interface rectangle. Each operation captures the current value as the start, starts the tween
// and returns it; the tween dies with its target.
class RectTransformTweenCases
{
public:
    static TweenCase::Ptr DOAnchoredPosition(Platform::RectTransform& rectTransform, const glm::vec2& result,
                                             float time, float delay = 0, bool unscaledTime = false,
                                             UpdateMethod updateMethod = UpdateMethod::Frame);
    // A straight move to `result` that rises by `verticalOffset` canvas units at its middle (a hop).
    static TweenCase::Ptr DOAnchoredPositionWithVerticalOffset(
        Platform::RectTransform& rectTransform, const glm::vec2& result, float verticalOffset, float time,
        float delay = 0, bool unscaledTime = false, UpdateMethod updateMethod = UpdateMethod::Frame);
    // Jitters the anchored position around where it started, up to `magnitude` away, fading out as the
    // eased state goes to 1; ends where it started.
    static TweenCase::Ptr DOAnchoredPositionShake(Platform::RectTransform& rectTransform, float magnitude,
                                                  float time, float delay = 0, bool unscaledTime = false,
                                                  UpdateMethod updateMethod = UpdateMethod::Frame);
    // The size delta.
    static TweenCase::Ptr DOSize(Platform::RectTransform& rectTransform, const glm::vec2& result, float time,
                                 float delay = 0, bool unscaledTime = false,
                                 UpdateMethod updateMethod = UpdateMethod::Frame);
    // The size delta, to its current value times `scale`.
    static TweenCase::Ptr DOSizeScale(Platform::RectTransform& rectTransform, float scale, float time,
                                      float delay = 0, bool unscaledTime = false,
                                      UpdateMethod updateMethod = UpdateMethod::Frame);
};

} // namespace Orchardine
