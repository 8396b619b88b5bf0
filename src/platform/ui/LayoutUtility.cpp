/*
 * Goes once through the components of an object and lets each enabled layout element offer its
 * minimum, preferred and flexible size to three separate picks. The winners may therefore come
 * from different components.
 */
#include "platform/ui/LayoutUtility.h"

#include "platform/core/GameObject.h"
#include "platform/ui/ComponentKinds.h"
#include "platform/ui/ILayoutElement.h"

#include <climits>

namespace Orchardine::Platform
{

namespace
{
// The winning wish for one property: the highest priority that states one, the largest value
// among equal priorities.
struct Pick
{
    float value;
    int priority = INT_MIN;

    void Offer(float candidate, int candidatePriority)
    {
        if (candidatePriority < priority || candidate < 0) return;
        // A wish of 80 at priority 1 beats 120 at priority 0, whichever comes first. The starting
        // priority of INT_MIN lets the first real wish replace the initial 0.
        if (candidatePriority > priority || candidate > value)
        {
            value = candidate;
            priority = candidatePriority;
        }
    }
};
} // namespace

LayoutUtility::Sizes LayoutUtility::GetSizes(const RectTransform& rect, RectTransform::Axis axis)
{
    bool horizontal = axis == RectTransform::Axis::Horizontal;
    Pick min{0.0f}, preferred{0.0f}, flexible{0.0f};
    for (const auto& component : rect.GetGameObject().Components())
    {
        // The kind flag spares other components the dynamic cast. The cast's result is used
        // unchecked, so the flag must be set only for types that implement ILayoutElement.
        if (!component->Enabled() || !(ComponentKinds::Of(*component) & ComponentKinds::LAYOUT_ELEMENT))
            continue;
        auto* element = dynamic_cast<const ILayoutElement*>(component.get());
        int priority = element->LayoutPriority();
        min.Offer(horizontal ? element->MinWidth() : element->MinHeight(), priority);
        preferred.Offer(horizontal ? element->PreferredWidth() : element->PreferredHeight(), priority);
        flexible.Offer(horizontal ? element->FlexibleWidth() : element->FlexibleHeight(), priority);
    }
    // A minimum of 50 with a preferred size of 30 reports 50 for both.
    return {min.value, preferred.value > min.value ? preferred.value : min.value, flexible.value};
}

} // namespace Orchardine::Platform
