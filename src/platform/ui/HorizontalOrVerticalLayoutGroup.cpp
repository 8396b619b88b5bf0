/*
 * Measures and places children in one line, using the same code for rows and columns.
 * CalculateAlongAxis combines the children's sizes into the group's totals, by sum along the line
 * and by maximum across it. SetChildrenAlongAxis then compares those totals with the actual size
 * to share out the space, so the totals for an axis must be calculated first. Both read children
 * through ChildAt and SizesOf, and so agree on order and sizes.
 */
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

#include "platform/ui/LayoutUtility.h"

#include <algorithm>

namespace Orchardine::Platform
{

namespace
{
RectTransform::Axis ToAxis(int axis)
{
    return axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical;
}
} // namespace

RectTransform& HorizontalOrVerticalLayoutGroup::ChildAt(size_t index) const
{
    const auto& children = RectChildren();
    // With three children reversed, index 0 gives the last child; index must be below the child
    // count.
    return *children[reverseArrangement ? children.size() - 1 - index : index];
}

HorizontalOrVerticalLayoutGroup::ChildSizes
HorizontalOrVerticalLayoutGroup::SizesOf(const RectTransform& child, int axis) const
{
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    ChildSizes sizes;
    if (control)
    {
        LayoutUtility::Sizes wished = LayoutUtility::GetSizes(child, ToAxis(axis));
        sizes.min = wished.min;
        sizes.preferred = wished.preferred;
        sizes.flexible = wished.flexible;
    }
    else
    {
        // A child whose size the group does not control counts with its present size as both
        // minimum and preferred, so its slot cannot shrink below it.
        sizes.min = sizes.preferred = child.SizeDelta()[axis];
        sizes.flexible = 0.0f;
    }
    // This applies to uncontrolled children too: their slot grows while they keep their own size.
    if (expand) sizes.flexible = std::max(sizes.flexible, 1.0f);
    return sizes;
}

void HorizontalOrVerticalLayoutGroup::CalculateAlongAxis(int axis)
{
    float combinedPadding = PaddingOnAxis(axis);
    float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0.0f;
    // True when the axis runs across the line: the width of a column or the height of a row.
    bool alongOtherAxis = vertical != (axis == 1);
    size_t count = RectChildren().size();
    for (size_t i = 0; i < count; ++i)
    {
        ChildSizes sizes = SizesOf(ChildAt(i), axis);
        if (alongOtherAxis)
        {
            totalMin = std::max(sizes.min + combinedPadding, totalMin);
            totalPreferred = std::max(sizes.preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(sizes.flexible, totalFlexible);
        }
        else
        {
            totalMin += sizes.min + spacing;
            totalPreferred += sizes.preferred + spacing;
            totalFlexible += sizes.flexible;
        }
    }
    if (!alongOtherAxis && count > 0)
    {
        // The loop adds a gap after every child, so the last one is taken off: three children of
        // 50 with spacing 10 and padding 20 give 200 - 10 = 190.
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis)
{
    float size = Rect().Size()[axis];
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool alongOtherAxis = vertical != (axis == 1);
    float alignment = AlignmentOnAxis(axis);
    size_t count = RectChildren().size();
    if (alongOtherAxis)
    {
        float inner = size - PaddingOnAxis(axis);
        for (size_t i = 0; i < count; ++i)
        {
            RectTransform& child = ChildAt(i);
            ChildSizes sizes = SizesOf(child, axis);
            float required = std::clamp(inner, sizes.min, sizes.flexible > 0 ? size : sizes.preferred);
            float start = StartOffset(axis, required);
            if (control)
                SetChildAlongAxis(child, axis, start, required);
            else
                SetChildAlongAxis(child, axis, start + (required - child.SizeDelta()[axis]) * alignment);
        }
        return;
    }
    float position = axis == 0 ? padding.left : padding.top;
    float flexMultiplier = 0.0f;
    float surplus = size - TotalPreferred(axis);
    if (surplus > 0)
    {
        // With nothing flexible, the whole block is shifted by the alignment; the padding is
        // subtracted because TotalPreferred includes it. Otherwise the surplus is split per
        // flexible unit: 60 over a total of 3 gives 20 each.
        if (TotalFlexible(axis) == 0)
            position = StartOffset(axis, TotalPreferred(axis) - PaddingOnAxis(axis));
        else
            flexMultiplier = surplus / TotalFlexible(axis);
    }
    float minMaxLerp = 0.0f;
    // Between the minimum and preferred totals, all children grow by the same fraction: size 150
    // between 100 and 200 gives 0.5, so a child of 20 to 40 gets 30. Equal totals are skipped to
    // avoid dividing by zero.
    if (TotalMin(axis) != TotalPreferred(axis))
        minMaxLerp =
            std::clamp((size - TotalMin(axis)) / (TotalPreferred(axis) - TotalMin(axis)), 0.0f, 1.0f);
    for (size_t i = 0; i < count; ++i)
    {
        RectTransform& child = ChildAt(i);
        ChildSizes sizes = SizesOf(child, axis);
        float childSize =
            sizes.min + (sizes.preferred - sizes.min) * minMaxLerp + sizes.flexible * flexMultiplier;
        // An uncontrolled child is aligned inside its slot instead of resized: 60 wide in a slot
        // of 100 with alignment 0.5, it moves by 20.
        if (control)
            SetChildAlongAxis(child, axis, position, childSize);
        else
            SetChildAlongAxis(child, axis, position + (childSize - child.SizeDelta()[axis]) * alignment);
        // Advancing by the slot, not by the child's own size, keeps later children clear of the
        // space given to this one.
        position += childSize + spacing;
    }
}

} // namespace Orchardine::Platform
