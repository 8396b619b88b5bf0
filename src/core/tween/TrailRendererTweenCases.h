#pragma once

#include "core/tween/TweenCase.h"
#include "core/tween/UpdateMethod.h"
#include "platform/core/Color.h"
#include "platform/render/TrailRenderer.h"

namespace Orchardine
{

// Tweens of a trail's head: the colour and width where the ribbon leaves its object (the tail keeps
// its own). Each operation captures the current value as the start, starts the tween and returns it;
// the tween dies with its target.
class TrailRendererTweenCases
{
public:
    static TweenCase::Ptr DOColor(Platform::TrailRenderer& trailRenderer, const Platform::Color& result,
                                  float time, float delay = 0, bool unscaledTime = false,
                                  UpdateMethod updateMethod = UpdateMethod::Frame);
    // The head colour's alpha.
    static TweenCase::Ptr DOFade(Platform::TrailRenderer& trailRenderer, float result, float time,
                                 float delay = 0, bool unscaledTime = false,
                                 UpdateMethod updateMethod = UpdateMethod::Frame);
    static TweenCase::Ptr DOWidth(Platform::TrailRenderer& trailRenderer, float result, float time,
                                  float delay = 0, bool unscaledTime = false,
                                  UpdateMethod updateMethod = UpdateMethod::Frame);
};

} // namespace Orchardine
