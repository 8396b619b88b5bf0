/*
 * Builds a volume tween from the source's present volume to `result`. The setter lambda captures
 * nothing, because PropertyTweenCase keeps it as a plain function pointer.
 */
#include "core/tween/AudioTweenCases.h"

#include "core/tween/PropertyTweenCase.h"

namespace Orchardine
{

TweenCase::Ptr AudioTweenCases::DOVolume(Platform::AudioSource& audioSource, float result, float time,
                                         float delay, bool unscaledTime, UpdateMethod updateMethod)
{
    return PropertyTweenCase<Platform::AudioSource, float>::Start(
        audioSource, audioSource.Volume(), result,
        [](Platform::AudioSource& target, const float& value) { target.SetVolume(value); }, time, delay,
        unscaledTime, updateMethod);
}

} // namespace Orchardine
