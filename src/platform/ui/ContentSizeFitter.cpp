/*
 * Resizes a rectangle to the minimum or preferred size that the layout utility reports, each axis
 * by its own mode. While enabled, the fitter is registered with the layout rebuilder.
 */
#include "platform/ui/ContentSizeFitter.h"

#include "platform/core/GameObject.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/LayoutUtility.h"

namespace Orchardine::Platform
{

namespace
{
void Fit(GameObject& object, RectTransform::Axis axis, ContentSizeFitter::FitMode mode)
{
    if (mode == ContentSizeFitter::FitMode::Unconstrained) return;
    RectTransform* rect = object.GetComponent<RectTransform>();
    if (!rect) return;
    // Unconstrained has already returned, so whatever is not MinSize is PreferredSize.
    float size = mode == ContentSizeFitter::FitMode::MinSize ? LayoutUtility::GetMinSize(*rect, axis)
                                                             : LayoutUtility::GetPreferredSize(*rect, axis);
    // The anchors stay as they are; only the size along this axis is set.
    rect->SetSizeWithCurrentAnchors(axis, size);
}
} // namespace

void ContentSizeFitter::SetLayoutHorizontal()
{
    Fit(GetGameObject(), RectTransform::Axis::Horizontal, horizontalFit);
}

void ContentSizeFitter::SetLayoutVertical()
{
    Fit(GetGameObject(), RectTransform::Axis::Vertical, verticalFit);
}

void ContentSizeFitter::OnEnable()
{
    LayoutRebuilder::Register(this);
}

void ContentSizeFitter::OnDisable()
{
    LayoutRebuilder::Unregister(this);
}

} // namespace Orchardine::Platform
