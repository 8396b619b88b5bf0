#pragma once

#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/core/WeakRef.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Orchardine::Platform
{

class Component;
class Scene;

// A node of the scene tree: a name, an active flag, a transform and components. The scene owns it;
// everyone else holds it through a WeakRef or for the length of a call.
class GameObject final : public Object
{
public:
    // Creates an object in `parent`'s scene, or in the active scene when there is no parent.
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    // Destroys the object and its children at the end of the frame.
    static void Destroy(GameObject* object);
    static void Destroy(Component* component);
    // Destroys at once; not for use while the engine iterates (prefer Destroy).
    static void DestroyImmediate(GameObject* object);
    // Moves a root object into the scene that survives scene loads.
    static void DontDestroyOnLoad(GameObject* object);
    // The first active object with that name in any loaded scene, or nullptr.
    static GameObject* Find(std::string_view name);

    ~GameObject() override;

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    int Layer() const { return layer; }
    void SetLayer(int value) { layer = value; }

    Transform& GetTransform() { return transform; }
    const Transform& GetTransform() const { return transform; }
    Scene* GetScene() const { return scene; }

    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool value);
    bool IsDestroyPending() const { return destroyPending; }

    template <class T, class... Args> T* AddComponent(Args&&... args)
    {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }

    template <class T> T* GetComponent() const
    {
        for (const auto& component : components)
            if (auto* typed = dynamic_cast<T*>(component.get()); typed && !IsRemoved(*component))
                return typed;
        return nullptr;
    }

    template <class T> std::vector<T*> GetComponents() const
    {
        std::vector<T*> result;
        for (const auto& component : components)
            if (auto* typed = dynamic_cast<T*>(component.get()); typed && !IsRemoved(*component))
                result.push_back(typed);
        return result;
    }

    // Depth first, this object included; inactive children only with `includeInactive`.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const
    {
        if (!includeInactive && !activeInHierarchy) return nullptr;
        if (T* own = GetComponent<T>()) return own;
        for (Transform* child : transform.Children())
            if (T* found = child->GetGameObject().GetComponentInChildren<T>(includeInactive)) return found;
        return nullptr;
    }

    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const
    {
        std::vector<T*> result;
        CollectInChildren<T>(result, includeInactive);
        return result;
    }
    // The same, appended to `out` (a list whose storage the caller keeps).
    template <class T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const
    {
        CollectInChildren<T>(out, includeInactive);
    }

    template <class T> T* GetComponentInParent() const
    {
        for (const Transform* t = &transform; t; t = t->Parent())
            if (T* found = t->GetGameObject().GetComponent<T>()) return found;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    void SetParent(GameObject* parent, bool worldPositionStays = true)
    {
        transform.SetParent(parent ? &parent->GetTransform() : nullptr, worldPositionStays);
    }

private:
    friend class Scene;
    friend class Transform;
    friend class Engine;

    GameObject(std::string name, Scene* scene);

    template <class T> void CollectInChildren(std::vector<T*>& result, bool includeInactive) const
    {
        if (!includeInactive && !activeInHierarchy) return;
        for (const auto& component : components)
            if (auto* typed = dynamic_cast<T*>(component.get()); typed && !IsRemoved(*component))
                result.push_back(typed);
        for (Transform* child : transform.Children())
            child->GetGameObject().CollectInChildren<T>(result, includeInactive);
    }

    static bool IsRemoved(const Component& component);
    void Attach(std::unique_ptr<Component> component);
    // Re-derives activeInHierarchy for this subtree and delivers Awake/OnEnable/OnDisable.
    void RefreshActive();
    void OnParentChanged(bool wasActive);
    void CollectSubtree(std::vector<GameObject*>& out);

    std::string name;
    Scene* scene;
    Transform transform;
    std::vector<std::unique_ptr<Component>> components;
    int layer = 0;
    bool activeSelf = true;
    bool activeInHierarchy = true;
    bool destroyPending = false;
};

} // namespace Orchardine::Platform

// Component is needed by the templates above wherever GameObject is used.
#include "platform/core/Component.h"
