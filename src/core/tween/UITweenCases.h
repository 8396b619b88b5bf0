#pragma once

#include "core/tween/TweenCase.h"
#include "core/tween/UpdateMethod.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/LayoutElement.h"

namespace Orchardine
{

// Tweens of transparency groups and layout elements. Each operation captures the current value as the start,
// starts the tween and returns it; the tween dies with its target.
class UITweenCases
{
public:
    static TweenCase::Ptr DOFade(Platform::CanvasGroup& canvasGroup, float result, float time,
                                 float delay = 0, bool unscaledTime = false,
                                 UpdateMethod updateMethod = UpdateMethod::Frame);
    static TweenCase::Ptr DOPreferredHeight(Platform::LayoutElement& layoutElement, float result, float time,
                                            float delay = 0, bool unscaledTime = false,
                                            UpdateMethod updateMethod = UpdateMethod::Frame);
};

} // namespace Orchardine
