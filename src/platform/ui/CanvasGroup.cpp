/*
 * Answers whether an object may be used by climbing to the root: one enabled non-interactable
 * group refuses, and a group that ignores its parents ends the climb.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/core/GameObject.h"

namespace Orchardine::Platform
{

bool CanvasGroup::AllowsInteraction(const GameObject& object)
{
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent())
    {
        bool stop = false;
        for (const auto& component : t->GetGameObject().Components())
        {
            auto* group = dynamic_cast<const CanvasGroup*>(component.get());
            if (!group || !group->Enabled()) continue;
            if (!group->interactable) return false;
            // Only noted here, since another group on the same object can still refuse.
            stop = stop || group->ignoreParentGroups;
        }
        if (stop) return true;
    }
    return true;
}

} // namespace Orchardine::Platform
