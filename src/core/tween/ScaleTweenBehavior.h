#pragma once

#include "core/tween/TransformTweenBehavior.h"

namespace Orchardine
{

// Loops the object's local scale.
using ScaleTweenBehavior =
    TransformTweenBehavior<&Platform::Transform::LocalScale, &Platform::Transform::SetLocalScale>;

} // namespace Orchardine
