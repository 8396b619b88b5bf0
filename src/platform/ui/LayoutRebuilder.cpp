#include "platform/ui/LayoutRebuilder.h"

#include "platform/core/GameObject.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/ILayoutElement.h"

#include <vector>

namespace Orchardine::Platform
{

namespace
{
struct Collected
{
    std::vector<ILayoutElement*> elements;
    std::vector<ILayoutController*> controllers;
};

void Collect(GameObject& object, Collected& out)
{
    if (!object.ActiveInHierarchy()) return;
    const auto& components = object.Components();
    for (const auto& component : components)
    {
        if (!component->Enabled()) continue;
        if (auto* element = dynamic_cast<ILayoutElement*>(component.get())) out.elements.push_back(element);
        if (auto* fitter = dynamic_cast<ContentSizeFitter*>(component.get()))
            out.controllers.push_back(fitter);
    }
    for (const auto& component : components)
    {
        if (!component->Enabled() || dynamic_cast<ContentSizeFitter*>(component.get())) continue;
        if (auto* controller = dynamic_cast<ILayoutController*>(component.get()))
            out.controllers.push_back(controller);
    }
    for (Transform* child : object.GetTransform().Children())
        Collect(child->GetGameObject(), out);
}
} // namespace

void LayoutRebuilder::Rebuild(GameObject& root)
{
    static Collected collected; // reused between frames; layout never rebuilds from inside itself
    collected.elements.clear();
    collected.controllers.clear();
    Collect(root, collected);
    if (collected.controllers.empty()) return;
    for (auto it = collected.elements.rbegin(); it != collected.elements.rend(); ++it)
        (*it)->CalculateLayoutInputHorizontal();
    for (ILayoutController* controller : collected.controllers)
        controller->SetLayoutHorizontal();
    for (auto it = collected.elements.rbegin(); it != collected.elements.rend(); ++it)
        (*it)->CalculateLayoutInputVertical();
    for (ILayoutController* controller : collected.controllers)
        controller->SetLayoutVertical();
}

} // namespace Orchardine::Platform
