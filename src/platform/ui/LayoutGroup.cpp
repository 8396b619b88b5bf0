/*
 * Holds what the layout groups share: gathering the children, storing the computed sizes and
 * turning alignment into offsets. A group is in the rebuilder's list only while enabled. The
 * horizontal calculation must run first in a rebuild, because it refills the child list that the
 * later steps read.
 */
#include "platform/ui/LayoutGroup.h"

#include "platform/core/GameObject.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/LayoutElement.h"

namespace Orchardine::Platform
{

RectTransform& LayoutGroup::Rect() const
{
    RectTransform* rect = GetComponent<RectTransform>();
    // A missing rectangle is added on demand, so callers can count on the reference.
    if (!rect) rect = GetGameObject().AddComponent<RectTransform>();
    return *rect;
}

void LayoutGroup::CalculateLayoutInputHorizontal()
{
    rectChildren.clear();
    for (Transform* child : GetTransform().Children())
    {
        GameObject& object = child->GetGameObject();
        if (!object.ActiveInHierarchy()) continue;
        RectTransform* rect = object.GetComponent<RectTransform>();
        if (!rect) continue;
        bool ignored = false;
        // One enabled element with the flag is enough to leave the child out; a disabled one has
        // no say.
        for (const auto& component : object.Components())
            if (auto* element = dynamic_cast<const LayoutElement*>(component.get()))
                ignored = ignored || (element->Enabled() && element->IgnoreLayout());
        if (!ignored) rectChildren.push_back(rect);
    }
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis)
{
    totalMin[axis] = min;
    totalPreferred[axis] = preferred;
    totalFlexible[axis] = flexible;
}

float LayoutGroup::AlignmentOnAxis(int axis) const
{
    return axis == 0 ? HorizontalFraction(childAlignment) : VerticalFractionFromTop(childAlignment);
}

float LayoutGroup::StartOffset(int axis, float requiredSpaceWithoutPadding) const
{
    float required = requiredSpaceWithoutPadding + PaddingOnAxis(axis);
    float available = Rect().Size()[axis];
    float surplus = available - required;
    // With a size of 200, padding of 10 on both sides, content of 100 and an alignment of 0.5, the
    // surplus is 80 and the offset 50. Content that is too large makes the surplus negative, so it
    // spills over by the same shares.
    return (axis == 0 ? padding.left : padding.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position, float size)
{
    if (size < 0) size = child.SizeDelta()[axis];
    child.SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top,
                                        position, size);
}

void LayoutGroup::OnEnable()
{
    LayoutRebuilder::Register(this);
}

void LayoutGroup::OnDisable()
{
    LayoutRebuilder::Unregister(this);
}

} // namespace Orchardine::Platform
