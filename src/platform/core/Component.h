#pragma once

#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/RoutineScheduler.h"

namespace Orchardine::Platform
{

class GameObject;
class Transform;

// A behaviour attached to a scene object. The engine calls, in order: Awake (when the object is
// first active), OnEnable, Start (before the first update), then every frame FixedUpdate (per
// physics step), Update and LateUpdate while the object is active and the component enabled;
// OnDisable when either stops; OnDestroy at destruction (deferred to the end of the frame).
class Component : public Object
{
public:
    ~Component() override = default;

    GameObject& GetGameObject() const { return *gameObject; }
    Transform& GetTransform() const;

    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    bool IsActiveAndEnabled() const;

    template <class T> T* GetComponent() const;

    // Starts a routine owned by this component: it ends when the component is destroyed or its
    // object deactivated.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}

private:
    friend class GameObject;
    friend class Engine;
    friend class Scene;

    void CallAwake();
    void CallEnable();
    void CallDisable();

    GameObject* gameObject = nullptr;
    bool enabled = true;
    bool awoken = false;
    bool started = false;
    bool enableDelivered = false; // OnEnable ran and OnDisable has not
    bool destroyPending = false;
};

} // namespace Orchardine::Platform

#include "platform/core/GameObject.h"

namespace Orchardine::Platform
{
template <class T> T* Component::GetComponent() const
{
    return gameObject->template GetComponent<T>();
}
} // namespace Orchardine::Platform
