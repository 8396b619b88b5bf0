#pragma once

#include "platform/ui/LayoutGroup.h"

namespace Orchardine::Platform
{

// A row or a column of children with `spacing` between them. With `childControl…` the group sets
// the children's sizes from their minimum, preferred and flexible sizes; `childForceExpand…` makes
// every child take a share of the free space.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup
{
public:
    float Spacing() const { return spacing; }
    void SetSpacing(float value) { spacing = value; }
    bool ChildControlWidth() const { return childControlWidth; }
    void SetChildControlWidth(bool value) { childControlWidth = value; }
    bool ChildControlHeight() const { return childControlHeight; }
    void SetChildControlHeight(bool value) { childControlHeight = value; }
    bool ChildForceExpandWidth() const { return childForceExpandWidth; }
    void SetChildForceExpandWidth(bool value) { childForceExpandWidth = value; }
    bool ChildForceExpandHeight() const { return childForceExpandHeight; }
    void SetChildForceExpandHeight(bool value) { childForceExpandHeight = value; }
    // Places the children in reverse hierarchy order.
    bool ReverseArrangement() const { return reverseArrangement; }
    void SetReverseArrangement(bool value) { reverseArrangement = value; }

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical(vertical) {}

    void CalculateAlongAxis(int axis);
    void SetChildrenAlongAxis(int axis);

    float spacing = 0.0f;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool reverseArrangement = false;

private:
    struct ChildSizes
    {
        float min, preferred, flexible;
    };
    ChildSizes SizesOf(const RectTransform& child, int axis) const;
    RectTransform& ChildAt(size_t index) const;

    bool vertical;
};

} // namespace Orchardine::Platform
