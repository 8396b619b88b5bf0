#pragma once

#include "core/tween/TweenCase.h"
#include "core/tween/UpdateMethod.h"
#include "platform/core/Color.h"
#include "platform/ui/Text.h"

namespace Orchardine
{

// Tweens of interface text. Each operation captures the current value as the start, starts the tween and
// returns it; the tween dies with its target.
class TextTweenCases
{
public:
    static TweenCase::Ptr DOFontSize(Platform::Text& text, float result, float time, float delay = 0,
                                     bool unscaledTime = false,
                                     UpdateMethod updateMethod = UpdateMethod::Frame);
    // The colour's alpha.
    static TweenCase::Ptr DOFade(Platform::Text& text, float result, float time, float delay = 0,
                                 bool unscaledTime = false, UpdateMethod updateMethod = UpdateMethod::Frame);
    static TweenCase::Ptr DOColor(Platform::Text& text, const Platform::Color& result, float time,
                                  float delay = 0, bool unscaledTime = false,
                                  UpdateMethod updateMethod = UpdateMethod::Frame);
};

} // namespace Orchardine
