#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace Orchardine::Platform
{

// Base of interface graphics (images, text): a colour and whether it takes the pointer.
class Graphic : public Component
{
public:
    Color GetColor() const { return color; }
    virtual void SetColor(const Color& value) { color = value; }
    bool RaycastTarget() const { return raycastTarget; }
    void SetRaycastTarget(bool value) { raycastTarget = value; }

protected:
    Color color = Color::White();
    bool raycastTarget = true;
};

} // namespace Orchardine::Platform
