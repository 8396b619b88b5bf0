#pragma once

#include "core/tween/ValueTweenBehavior.h"
#include "platform/core/Transform.h"

#include <glm/vec3.hpp>

namespace Orchardine
{

// A loop behaviour of one of the object's own placement vectors, read and written through the
// transform's accessors (see ScaleTweenBehavior and RotateTweenBehavior).
template <glm::vec3 (Platform::Transform::*Get)() const, void (Platform::Transform::*Set)(const glm::vec3&)>
class TransformTweenBehavior final : public ValueTweenBehavior<glm::vec3>
{
protected:
    bool Read(glm::vec3& value) override
    {
        value = (GetTransform().*Get)();
        return true;
    }
    void Write(const glm::vec3& value) override { (GetTransform().*Set)(value); }
};

} // namespace Orchardine
