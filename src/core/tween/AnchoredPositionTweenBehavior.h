#pragma once

#include "core/tween/ValueTweenBehavior.h"
#include "platform/core/WeakRef.h"
#include "platform/ui/RectTransform.h"

#include <glm/vec2.hpp>

namespace Orchardine
{

// Loops the anchored position of the object's interface rectangle.
class AnchoredPositionTweenBehavior final : public ValueTweenBehavior<glm::vec2>
{
protected:
    bool Read(glm::vec2& value) override;
    void Write(const glm::vec2& value) override;
    bool HasTarget() const override { return rectTransform.IsAlive(); }

private:
    Platform::WeakRef<Platform::RectTransform> rectTransform;
};

} // namespace Orchardine
