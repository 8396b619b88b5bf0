#include "core/startup/ui/SpinnerBehavior.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

#include <glm/gtc/quaternion.hpp>

namespace Orchardine
{

void SpinnerBehavior::Update()
{
    // Clockwise on screen: y points up, so the angle decreases.
    float step = glm::radians(-degreesPerSecond * Platform::Time::UnscaledDeltaTime());
    Platform::Transform& transform = GetTransform();
    transform.SetLocalRotation(transform.LocalRotation() * glm::angleAxis(step, glm::vec3(0.0f, 0.0f, 1.0f)));
}

} // namespace Orchardine
