#pragma once

#include "core/tween/TweenCase.h"
#include "core/tween/UpdateMethod.h"
#include "platform/audio/AudioSource.h"

namespace Orchardine
{

// Tweens of an audio source. Each operation captures the current value as the start, starts the tween and
// returns it; the tween dies with its target.
class AudioTweenCases
{
public:
    static TweenCase::Ptr DOVolume(Platform::AudioSource& audioSource, float result, float time,
                                   float delay = 0, bool unscaledTime = false,
                                   UpdateMethod updateMethod = UpdateMethod::Frame);
};

} // namespace Orchardine
