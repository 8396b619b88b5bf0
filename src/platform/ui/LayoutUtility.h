#pragma once

#include "platform/ui/RectTransform.h"

namespace Orchardine::Platform
{

// Reads the layout wishes (ILayoutElement) of the enabled components of a rectangle's object.
class LayoutUtility
{
public:
    struct Sizes
    {
        float min = 0;
        float preferred = 0; // at least `min`
        float flexible = 0;
    };

    // All three along one axis, 0 where nothing states a wish.
    static Sizes GetSizes(const RectTransform& rect, RectTransform::Axis axis);
    static float GetMinSize(const RectTransform& rect, RectTransform::Axis axis)
    {
        return GetSizes(rect, axis).min;
    }
    static float GetPreferredSize(const RectTransform& rect, RectTransform::Axis axis)
    {
        return GetSizes(rect, axis).preferred;
    }
    static float GetFlexibleSize(const RectTransform& rect, RectTransform::Axis axis)
    {
        return GetSizes(rect, axis).flexible;
    }
};

} // namespace Orchardine::Platform
