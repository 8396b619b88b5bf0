/*
 * Turns changes of a component's state into lifecycle callbacks, using flags so that repeated or
 * nested requests do not deliver the same callback twice in a row. Routines go to the current
 * engine's scheduler with the component as their owner, which lets them be stopped together.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

#include <stdexcept>

namespace Orchardine::Platform
{

Transform& Component::GetTransform() const
{
    return gameObject->GetTransform();
}

bool Component::IsActiveAndEnabled() const
{
    return enabled && !destroyPending && gameObject && gameObject->ActiveInHierarchy();
}

void Component::SetEnabled(bool value)
{
    if (enabled == value) return;
    enabled = value;
    // Before Awake, or under an inactive object, only the flag changes; GameObject reads it on
    // activation and calls OnEnable then.
    if (!awoken || !gameObject->ActiveInHierarchy()) return;
    if (enabled)
        CallEnable();
    else
        CallDisable();
}

void Component::CallAwake()
{
    if (awoken) return;
    // Set before the call, so that an Awake which triggers another activation does not run twice.
    // Start is only queued here.
    awoken = true;
    Awake();
    if (Engine* engine = Engine::Current()) engine->QueueStart(this);
}

void Component::CallEnable()
{
    if (enableDelivered) return;
    enableDelivered = true;
    OnEnable();
}

void Component::CallDisable()
{
    if (!enableDelivered) return;
    enableDelivered = false;
    OnDisable();
}

RoutineHandle Component::StartRoutine(Routine routine)
{
    Engine* engine = Engine::Current();
    if (!engine) throw std::logic_error("StartRoutine: no engine is running");
    if (!gameObject->ActiveInHierarchy()) return {}; // an inactive object runs no routines
    return engine->Routines().Start(std::move(routine), this);
}

void Component::StopRoutine(RoutineHandle handle)
{
    if (Engine* engine = Engine::Current()) engine->Routines().Stop(handle);
}

void Component::StopAllRoutines()
{
    if (Engine* engine = Engine::Current()) engine->Routines().StopOwnedBy(this);
}

} // namespace Orchardine::Platform
