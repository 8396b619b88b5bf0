#pragma once

#include "core/tween/TweenCase.h"
#include "core/tween/UpdateMethod.h"
#include "platform/core/Color.h"
#include "platform/render/SpriteRenderer.h"

namespace Orchardine
{

// Tweens of a sprite's tint. Each operation captures the current value as the start, starts the tween and
// returns it; the tween dies with its target.
class SpriteRendererTweenCases
{
public:
    static TweenCase::Ptr DOColor(Platform::SpriteRenderer& spriteRenderer, const Platform::Color& result,
                                  float time, float delay = 0, bool unscaledTime = false,
                                  UpdateMethod updateMethod = UpdateMethod::Frame);
    // The tint's alpha.
    static TweenCase::Ptr DOFade(Platform::SpriteRenderer& spriteRenderer, float result, float time,
                                 float delay = 0, bool unscaledTime = false,
                                 UpdateMethod updateMethod = UpdateMethod::Frame);
};

} // namespace Orchardine
