/*
 * Keeps a scene object's components and activity in step with its place in the hierarchy. An
 * object is active only if its own flag and its parent's state allow it, and a change travels down
 * from parent to child, delivering component callbacks on the way. Destroy marks and queues for
 * the engine to finish later, while DestroyImmediate acts at once.
 */
#include "platform/core/GameObject.h"

#include "platform/core/ScratchList.h"

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"

#include <stdexcept>

namespace Orchardine::Platform
{

GameObject::GameObject(std::string name, Scene* scene) : name(std::move(name)), scene(scene), transform(*this)
{
}

GameObject::~GameObject()
{
    // Marked dead first, so that component destructors running below find weak references to this
    // object already empty. The component added last goes first.
    MarkDead();
    while (!components.empty())
        components.pop_back();
}

static Engine& RequireEngine()
{
    Engine* engine = Engine::Current();
    if (!engine) throw std::logic_error("GameObject: no engine is running");
    return *engine;
}

GameObject* GameObject::Create(std::string name, Transform* parent)
{
    // A child joins its parent's scene, which needs no running engine; a root goes to the active
    // scene and throws without one.
    Scene* target = parent ? parent->GetGameObject().scene : &RequireEngine().Scenes().ActiveScene();
    GameObject* object = target->CreateObject(std::move(name));
    if (parent)
    {
        object->transform.parent = parent;
        parent->children.push_back(&object->transform);
        object->transform.MarkDirty();
        // Copied so that Attach sees the right state: under an inactive parent it holds back Awake
        // and OnEnable.
        object->activeInHierarchy = parent->GetGameObject().activeInHierarchy;
    }
    return object;
}

void GameObject::Destroy(GameObject* object)
{
    if (!object || object->destroyPending) return;
    ScratchList<GameObject*> subtree;
    object->CollectSubtree(*subtree);
    // The whole subtree is marked but only its root is queued, so a later Destroy on a marked
    // child returns early.
    for (GameObject* o : *subtree)
        o->destroyPending = true;
    RequireEngine().QueueDestroy(object);
}

void GameObject::Destroy(Component* component)
{
    if (!component || component->destroyPending) return;
    component->destroyPending = true;
    RequireEngine().QueueDestroy(component);
}

void GameObject::DestroyImmediate(GameObject* object)
{
    if (object) object->scene->DestroyNow(*object);
}

void GameObject::DontDestroyOnLoad(GameObject* object)
{
    if (!object) return;
    if (object->transform.Parent())
        throw std::logic_error("DontDestroyOnLoad: only root objects can survive a load");
    Scene& persistent = RequireEngine().Scenes().PersistentScene();
    if (object->scene == &persistent) return;
    // The subtree is listed before anything moves, and each object's ownership then passes from
    // its old scene to the persistent one.
    std::vector<GameObject*> subtree;
    object->CollectSubtree(subtree);
    for (GameObject* o : subtree)
        persistent.Adopt(o->scene->Release(*o));
}

GameObject* GameObject::Find(std::string_view name)
{
    Engine* engine = Engine::Current();
    if (!engine) return nullptr;
    GameObject* found = nullptr;
    for (Scene* scene : engine->Scenes().LoadedScenes())
    {
        scene->ForEachObject(
            [&](GameObject& object)
            {
                // The callback cannot end the scene's walk, so the `!found` test is what keeps the
                // first match.
                if (!found && object.activeInHierarchy && !object.destroyPending && object.name == name)
                    found = &object;
            });
        if (found) break;
    }
    return found;
}

bool GameObject::IsRemoved(const Component& component)
{
    return component.destroyPending;
}

void GameObject::Attach(std::unique_ptr<Component> component)
{
    Component* raw = component.get();
    // The owner and the list entry are set before Awake, which may already call GetGameObject or
    // GetComponent.
    raw->gameObject = this;
    components.push_back(std::move(component));
    if (activeInHierarchy)
    {
        raw->CallAwake();
        // Both flags are read after Awake, since it may have disabled the component or deactivated
        // the object.
        if (raw->enabled && activeInHierarchy) raw->CallEnable();
    }
}

void GameObject::SetActive(bool value)
{
    if (activeSelf == value) return;
    activeSelf = value;
    RefreshActive();
}

void GameObject::OnParentChanged(bool /*wasActive*/)
{
    RefreshActive();
}

void GameObject::RefreshActive()
{
    Transform* parent = transform.Parent();
    bool now = activeSelf && (!parent || parent->GetGameObject().activeInHierarchy);
    // Descendants can be skipped too, as their state depends on this one. Under an inactive
    // parent, SetActive changes `activeSelf` and stops here.
    if (now == activeInHierarchy) return;
    activeInHierarchy = now;
    Engine* engine = Engine::Current();
    // Index loops: callbacks may add components or children.
    for (size_t i = 0; i < components.size(); ++i)
    {
        Component* component = components[i].get();
        // A callback may have deactivated this object through a nested call. The remaining
        // components then stay asleep, and the disable loop below does no harm because CallDisable
        // ignores those not enabled.
        if (!activeInHierarchy) break;
        if (!component->awoken) component->CallAwake();
        if (component->enabled && activeInHierarchy) component->CallEnable();
    }
    if (!activeInHierarchy)
        for (size_t i = 0; i < components.size(); ++i)
        {
            components[i]->CallDisable();
            if (engine) engine->Routines().StopOwnedBy(components[i].get());
        }
    // Walks a copy, because callbacks in the children may change the list.
    std::vector<Transform*> children = transform.Children();
    for (Transform* child : children)
        child->GetGameObject().RefreshActive();
}

void GameObject::CollectSubtree(std::vector<GameObject*>& out)
{
    out.push_back(this);
    // Parents come before their children in the result.
    for (Transform* child : transform.Children())
        child->GetGameObject().CollectSubtree(out);
}

} // namespace Orchardine::Platform
