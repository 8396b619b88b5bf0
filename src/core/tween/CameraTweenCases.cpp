/*
 * Hands the camera's present orthographic size, the target size and a setter to PropertyTweenCase,
 * which configures and starts the tween. The start is read at the call, before any delay.
 */
#include "core/tween/CameraTweenCases.h"

#include "core/tween/PropertyTweenCase.h"

namespace Orchardine
{

TweenCase::Ptr CameraTweenCases::DOSize(Platform::Camera& camera, float result, float time, float delay,
                                        bool unscaledTime, UpdateMethod updateMethod)
{
    return PropertyTweenCase<Platform::Camera, float>::Start(
        camera, camera.OrthographicSize(), result,
        [](Platform::Camera& target, const float& value) { target.SetOrthographicSize(value); }, time, delay,
        unscaledTime, updateMethod);
}

} // namespace Orchardine
