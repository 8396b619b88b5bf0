#pragma once

#include "core/tween/TransformTweenBehavior.h"

namespace Orchardine
{

// Loops the object's local rotation as Euler angles in degrees, so that a target of (0, 0, 360) with
// `Increment` spins it for good.
using RotateTweenBehavior =
    TransformTweenBehavior<&Platform::Transform::LocalEulerAngles, &Platform::Transform::SetLocalEulerAngles>;

} // namespace Orchardine
