#pragma once

#include "core/tween/TweenCase.h"
#include "core/tween/UpdateMethod.h"
#include "platform/render/Camera.h"

namespace Orchardine
{

// Tweens of a camera. Each operation captures the current value as the start, starts the tween and returns
// it; the tween dies with its target.
class CameraTweenCases
{
public:
    // The orthographic size (half the visible height).
    static TweenCase::Ptr DOSize(Platform::Camera& camera, float result, float time, float delay = 0,
                                 bool unscaledTime = false, UpdateMethod updateMethod = UpdateMethod::Frame);
};

} // namespace Orchardine
