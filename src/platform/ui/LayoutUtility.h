#pragma once

#include "platform/ui/RectTransform.h"

namespace Orchardine::Platform
{

// Reads the layout wishes (ILayoutElement) of the enabled components of a rectangle's object.
class LayoutUtility
{
public:
    // 0 without a wish.
    static float GetMinSize(const RectTransform& rect, RectTransform::Axis axis);
    // At least the minimum size.
    static float GetPreferredSize(const RectTransform& rect, RectTransform::Axis axis);
    static float GetFlexibleSize(const RectTransform& rect, RectTransform::Axis axis);
};

} // namespace Orchardine::Platform
