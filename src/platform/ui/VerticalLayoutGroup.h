/*
 * Fixes the shared stacking code to a vertical stack and forwards each layout pass to it, with
 * axis 0 for horizontal and axis 1 for vertical.
 */
#pragma once

#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

namespace Orchardine::Platform
{

// Places its children in a column, top to bottom.
class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup
{
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}

    void CalculateLayoutInputHorizontal() override
    {
        // Qualified, as a plain call would re-enter this override.
        LayoutGroup::CalculateLayoutInputHorizontal();
        CalculateAlongAxis(0);
    }
    void CalculateLayoutInputVertical() override { CalculateAlongAxis(1); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1); }
};

} // namespace Orchardine::Platform
