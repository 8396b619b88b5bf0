/*
 * Owns a scene's objects through a vector of unique pointers and tears them down in a fixed order.
 * Taking an object out leaves an empty slot, and empty slots are erased only while no
 * ForEachObject walk is running, so the walk's index stays valid. DestroyNow runs the callbacks of
 * a whole subtree before it frees any of it, and DestroyAll repeats that root by root.
 */
#include "platform/core/Scene.h"

#include "platform/core/ScratchList.h"

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

#include <algorithm>

namespace Orchardine::Platform
{

Scene::Scene(std::string name, int buildIndex) : name(std::move(name)), buildIndex(buildIndex) {}

Scene::~Scene()
{
    DestroyAll();
}

GameObject* Scene::CreateObject(std::string objectName)
{
    auto object = std::unique_ptr<GameObject>(new GameObject(std::move(objectName), this));
    GameObject* raw = object.get();
    objects.push_back(std::move(object));
    return raw;
}

std::vector<GameObject*> Scene::RootObjects() const
{
    std::vector<GameObject*> roots;
    for (const auto& object : objects)
        if (object && !object->GetTransform().Parent()) roots.push_back(object.get());
    return roots;
}

size_t Scene::ObjectCount() const
{
    return static_cast<size_t>(
        std::count_if(objects.begin(), objects.end(), [](const auto& o) { return o != nullptr; }));
}

void Scene::Adopt(std::unique_ptr<GameObject> object)
{
    object->scene = this;
    objects.push_back(std::move(object));
}

std::unique_ptr<GameObject> Scene::Release(GameObject& object)
{
    for (auto& slot : objects)
        if (slot.get() == &object)
        {
            hasHoles = true;
            std::unique_ptr<GameObject> released = std::move(slot);
            // During a walk the slot stays null, because erasing it would shift later objects down
            // and make the walk skip one; the outermost walk compacts when it ends.
            if (iterating == 0) Compact();
            return released;
        }
    return nullptr;
}

void Scene::Compact()
{
    if (!hasHoles) return;
    std::erase(objects, nullptr);
    hasHoles = false;
}

void Scene::DestroyNow(GameObject& root)
{
    ScratchList<GameObject*> subtreeList;
    std::vector<GameObject*>& subtree = *subtreeList;
    root.CollectSubtree(subtree);
    Engine* engine = Engine::Current();

    // The whole subtree is disabled before the first OnDestroy, so those callbacks run while its
    // objects and the parent link still exist.
    for (GameObject* object : subtree)
        for (auto& component : object->components)
        {
            component->CallDisable();
            if (engine) engine->Routines().StopOwnedBy(component.get());
        }
    for (GameObject* object : subtree)
        for (auto& component : object->components)
            if (component->awoken) component->OnDestroy();

    Transform& rootTransform = root.transform;
    // The parent outlives this call, so it must drop its raw pointer to the root before the root
    // is freed.
    if (rootTransform.parent)
    {
        rootTransform.parent->DetachChild(&rootTransform);
        rootTransform.parent = nullptr;
    }
    ScratchList<std::unique_ptr<GameObject>> doomedList;
    std::vector<std::unique_ptr<GameObject>>& doomed = *doomedList;
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it)
    {
        (*it)->MarkDead();
        for (auto& component : (*it)->components)
            component->MarkDead();
        // An object may already have moved between scenes; release it from the one that holds it.
        if (auto owned = (*it)->scene->Release(**it)) doomed.push_back(std::move(owned));
    }
    // Child lists hold raw pointers to transforms that die in this same batch, so every list is
    // emptied before the first object is freed.
    for (auto& object : doomed)
        object->transform.children.clear();
    doomed.clear();
}

void Scene::DestroyAll()
{
    for (;;)
    {
        // Taken afresh each round, because OnDisable and OnDestroy may create or destroy objects
        // and leave an older list stale.
        std::vector<GameObject*> roots = RootObjects();
        if (roots.empty()) break;
        DestroyNow(*roots.front());
    }
    objects.clear();
}

} // namespace Orchardine::Platform
