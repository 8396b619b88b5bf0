#pragma once

#include "platform/core/Component.h"
#include "platform/ui/ILayoutElement.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextAnchor.h"

#include <glm/vec2.hpp>

#include <vector>

namespace Orchardine::Platform
{

// Inner margins of a layout group, in canvas units.
struct RectOffset
{
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;

    float Horizontal() const { return left + right; }
    float Vertical() const { return top + bottom; }
};

// Base of the layout groups: places the active children of its rectangle (those without
// `ignoreLayout`) and reports the sizes they need to the layout above it. Children are anchored to
// the top left of the group while it controls them.
class LayoutGroup : public Component, public ILayoutElement, public ILayoutController
{
public:
    const RectOffset& Padding() const { return padding; }
    void SetPadding(const RectOffset& value) { padding = value; }
    TextAnchor ChildAlignment() const { return childAlignment; }
    void SetChildAlignment(TextAnchor value) { childAlignment = value; }

    void CalculateLayoutInputHorizontal() override;
    float MinWidth() const override { return totalMin.x; }
    float PreferredWidth() const override { return totalPreferred.x; }
    float FlexibleWidth() const override { return totalFlexible.x; }
    float MinHeight() const override { return totalMin.y; }
    float PreferredHeight() const override { return totalPreferred.y; }
    float FlexibleHeight() const override { return totalFlexible.y; }

protected:
    void OnEnable() override;
    void OnDisable() override;

    RectTransform& Rect() const;
    // The children taking part, gathered by CalculateLayoutInputHorizontal.
    const std::vector<RectTransform*>& RectChildren() const { return rectChildren; }
    void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
    float TotalMin(int axis) const { return totalMin[axis]; }
    float TotalPreferred(int axis) const { return totalPreferred[axis]; }
    float TotalFlexible(int axis) const { return totalFlexible[axis]; }
    float PaddingOnAxis(int axis) const { return axis == 0 ? padding.Horizontal() : padding.Vertical(); }
    // Left or top padding plus the alignment's share of the space the content leaves free.
    float StartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float AlignmentOnAxis(int axis) const;
    // Places a child `position` from the group's left (axis 0) or top (axis 1) edge, with `size`
    // along that axis, or keeping its size when `size` is negative.
    static void SetChildAlongAxis(RectTransform& child, int axis, float position, float size = -1.0f);

    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

private:
    std::vector<RectTransform*> rectChildren;
    glm::vec2 totalMin{0.0f};
    glm::vec2 totalPreferred{0.0f};
    glm::vec2 totalFlexible{0.0f};
};

} // namespace Orchardine::Platform
