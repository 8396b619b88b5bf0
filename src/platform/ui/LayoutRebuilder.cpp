/*
 * Collects the active controllers into a list sorted by depth, then walks it four times. The
 * backward walks let groups calculate from the deepest up, and the forward walks apply sizes from
 * the top down. Widths are finished before heights are calculated, so a height may depend on a
 * width just set. The registry keeps raw pointers, so a controller must unregister before it is
 * destroyed.
 */
#include "platform/ui/LayoutRebuilder.h"

#include "platform/core/GameObject.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/ILayoutElement.h"
#include "platform/ui/LayoutGroup.h"

#include <algorithm>

namespace Orchardine::Platform
{

namespace
{
struct Entry
{
    Component* component;
    ILayoutController* controller;
    LayoutGroup* group; // also an element that computes its sizes; nullptr for fitters
    int depth;
    int object; // instance id of the object
    int kind;   // 0: fitter, 1: group (fitters of an object run first)
    size_t registration;
};

struct Registry
{
    std::vector<Component*> controllers;
    std::vector<Entry> entries; // this rebuild's, kept between frames
};

Registry& TheRegistry()
{
    static Registry registry;
    return registry;
}

int Depth(const Transform& transform)
{
    int depth = 0;
    for (const Transform* t = transform.Parent(); t; t = t->Parent())
        ++depth;
    return depth;
}
} // namespace

void LayoutRebuilder::Register(Component* controller)
{
    auto& list = TheRegistry().controllers;
    // Registering twice keeps one entry, as a duplicate would be laid out twice in each pass.
    if (std::find(list.begin(), list.end(), controller) == list.end()) list.push_back(controller);
}

void LayoutRebuilder::Unregister(Component* controller)
{
    std::erase(TheRegistry().controllers, controller);
}

void LayoutRebuilder::Rebuild(GameObject* root)
{
    Registry& registry = TheRegistry();
    std::vector<Entry>& entries = registry.entries;
    // The list is shared and keeps its capacity between rebuilds. A layout call must not start
    // another Rebuild, since this would empty the list while the outer loops walk it.
    entries.clear();
    for (size_t i = 0; i < registry.controllers.size(); ++i)
    {
        Component* component = registry.controllers[i];
        if (!component->IsActiveAndEnabled()) continue;
        if (root && !component->GetTransform().IsChildOf(root->GetTransform())) continue;
        auto* group = dynamic_cast<LayoutGroup*>(component);
        auto* controller = dynamic_cast<ILayoutController*>(component);
        if (!controller) continue;
        entries.push_back({component, controller, group, Depth(component->GetTransform()),
                           component->GetGameObject().InstanceId(), group ? 1 : 0, i});
    }
    if (entries.empty()) return;
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b)
              {
                  // Depth alone gives parents before children. The object id keeps the controllers
                  // of one object together, so that the kind can put its fitters first. The
                  // registration index settles the remaining ties, because std::sort does not keep
                  // equal entries in order.
                  if (a.depth != b.depth) return a.depth < b.depth;
                  if (a.object != b.object) return a.object < b.object;
                  if (a.kind != b.kind) return a.kind < b.kind;
                  return a.registration < b.registration;
              });
    // Fitters are passed over here, as they have no sizes of their own to calculate.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
        if (it->group) it->group->CalculateLayoutInputHorizontal();
    for (const Entry& entry : entries)
        entry.controller->SetLayoutHorizontal();
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
        if (it->group) it->group->CalculateLayoutInputVertical();
    for (const Entry& entry : entries)
        entry.controller->SetLayoutVertical();
}

} // namespace Orchardine::Platform
