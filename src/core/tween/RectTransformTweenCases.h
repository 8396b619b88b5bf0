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
    // The size delta.
    static TweenCase::Ptr DOSize(Platform::RectTransform& rectTransform, const glm::vec2& result, float time,
                                 float delay = 0, bool unscaledTime = false,
                                 UpdateMethod updateMethod = UpdateMethod::Frame);
};

} // namespace Orchardine
