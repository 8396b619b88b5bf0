/*
 * Supplies the defaults for graphics: an empty Populate, a rectangular hit test and a
 * RectTransform that is looked up once and then remembered weakly.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace Orchardine::Platform
{

void Graphic::Awake()
{
    GetRectTransform();
}

RectTransform& Graphic::GetRectTransform() const
{
    if (RectTransform* rect = rectTransform.Get()) return *rect;
    RectTransform* rect = GetComponent<RectTransform>();
    // Adding the missing component here spares callers a null check.
    if (!rect) rect = GetGameObject().AddComponent<RectTransform>();
    rectTransform = rect;
    return *rect;
}

void Graphic::Populate(UIMesh& /*mesh*/, float /*pixelScale*/) const {}

bool Graphic::HitTest(glm::vec2 localPoint) const
{
    return GetRectTransform().Rect().Contains(localPoint);
}

} // namespace Orchardine::Platform
