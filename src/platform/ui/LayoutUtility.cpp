#include "platform/ui/LayoutUtility.h"

#include "platform/core/GameObject.h"
#include "platform/ui/ILayoutElement.h"

#include <climits>

namespace Orchardine::Platform
{

namespace
{
template <class Property> float LayoutProperty(const RectTransform& rect, Property property, float fallback)
{
    float result = fallback;
    int bestPriority = INT_MIN;
    for (const auto& component : rect.GetGameObject().Components())
    {
        if (!component->Enabled()) continue;
        auto* element = dynamic_cast<const ILayoutElement*>(component.get());
        if (!element) continue;
        int priority = element->LayoutPriority();
        if (priority < bestPriority) continue;
        float value = property(*element);
        if (value < 0) continue;
        if (priority > bestPriority)
        {
            result = value;
            bestPriority = priority;
        }
        else if (value > result)
            result = value;
    }
    return result;
}

bool Horizontal(RectTransform::Axis axis)
{
    return axis == RectTransform::Axis::Horizontal;
}
} // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, RectTransform::Axis axis)
{
    if (Horizontal(axis))
        return LayoutProperty(
            rect, [](const ILayoutElement& e) { return e.MinWidth(); }, 0.0f);
    return LayoutProperty(
        rect, [](const ILayoutElement& e) { return e.MinHeight(); }, 0.0f);
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, RectTransform::Axis axis)
{
    float preferred = Horizontal(axis)
                          ? LayoutProperty(
                                rect, [](const ILayoutElement& e) { return e.PreferredWidth(); }, 0.0f)
                          : LayoutProperty(
                                rect, [](const ILayoutElement& e) { return e.PreferredHeight(); }, 0.0f);
    float minimum = GetMinSize(rect, axis);
    return preferred > minimum ? preferred : minimum;
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, RectTransform::Axis axis)
{
    if (Horizontal(axis))
        return LayoutProperty(
            rect, [](const ILayoutElement& e) { return e.FlexibleWidth(); }, 0.0f);
    return LayoutProperty(
        rect, [](const ILayoutElement& e) { return e.FlexibleHeight(); }, 0.0f);
}

} // namespace Orchardine::Platform
