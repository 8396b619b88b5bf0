#pragma once

#include "core/tween/TweenCase.h"
#include "core/tween/UpdateMethod.h"
#include "platform/render/ParticleSystem.h"

namespace Orchardine
{

// Tweens that wait on a particle system; each dies with the system.
class ParticleTweenCases
{
public:
    // Completes in the first update that finds the system done: not playing or waiting to play, and
    // no particle left.
    static TweenCase::Ptr WaitForEnd(Platform::ParticleSystem& particleSystem, bool unscaledTime = false,
                                     UpdateMethod updateMethod = UpdateMethod::Frame);
};

} // namespace Orchardine
