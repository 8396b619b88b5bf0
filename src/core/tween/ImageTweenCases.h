#pragma once

#include "core/tween/TweenCase.h"
#include "core/tween/UpdateMethod.h"
#include "platform/ui/Image.h"

namespace Orchardine
{

// Tweens of an interface image. Each operation captures the current value as the start, starts the tween and
// returns it; the tween dies with its target.
class ImageTweenCases
{
public:
    static TweenCase::Ptr DOFillAmount(Platform::Image& image, float result, float time, float delay = 0,
                                       bool unscaledTime = false,
                                       UpdateMethod updateMethod = UpdateMethod::Frame);
};

} // namespace Orchardine
