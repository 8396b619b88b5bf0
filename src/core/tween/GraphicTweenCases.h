#pragma once

#include "core/tween/TweenCase.h"
#include "core/tween/UpdateMethod.h"
#include "platform/core/Color.h"
#include "platform/ui/Graphic.h"

namespace Orchardine
{

// Tweens of an interface graphic's colour. Each operation captures the current value as the start, starts the
// tween and returns it; the tween dies with its target.
class GraphicTweenCases
{
public:
    static TweenCase::Ptr DOColor(Platform::Graphic& graphic, const Platform::Color& result, float time,
                                  float delay = 0, bool unscaledTime = false,
                                  UpdateMethod updateMethod = UpdateMethod::Frame);
    // The colour's alpha.
    static TweenCase::Ptr DOFade(Platform::Graphic& graphic, float result, float time, float delay = 0,
                                 bool unscaledTime = false, UpdateMethod updateMethod = UpdateMethod::Frame);
};

} // namespace Orchardine
