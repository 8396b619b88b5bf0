#pragma once

#include "core/tween/TweenCase.h"
#include "core/tween/UpdateMethod.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/ScrollRect.h"

namespace Orchardine
{

// Tweens of transparency groups, layout elements and scroll views. Each operation captures the current value
// as the start, starts the tween and returns it; the tween dies with its target.
class UITweenCases
{
public:
    static TweenCase::Ptr DOFade(Platform::CanvasGroup& canvasGroup, float result, float time,
                                 float delay = 0, bool unscaledTime = false,
                                 UpdateMethod updateMethod = UpdateMethod::Frame);
    static TweenCase::Ptr DOPreferredHeight(Platform::LayoutElement& layoutElement, float result, float time,
                                            float delay = 0, bool unscaledTime = false,
                                            UpdateMethod updateMethod = UpdateMethod::Frame);
    // The scroll position, 0 at the left (bottom) end of the content and 1 at the right (top) end; the
    // view stops gliding while the tween runs.
    static TweenCase::Ptr DOHorizontalNormalizedPos(Platform::ScrollRect& scrollRect, float result,
                                                    float time, float delay = 0, bool unscaledTime = false,
                                                    UpdateMethod updateMethod = UpdateMethod::Frame);
    static TweenCase::Ptr DOVerticalNormalizedPos(Platform::ScrollRect& scrollRect, float result, float time,
                                                  float delay = 0, bool unscaledTime = false,
                                                  UpdateMethod updateMethod = UpdateMethod::Frame);
};

} // namespace Orchardine
