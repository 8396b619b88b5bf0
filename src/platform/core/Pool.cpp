/*
 * Hands out instances of a template, taking an instance's own active flag as the sign that it is
 * in use. There is no release call for a single instance: deactivating it frees it for a later
 * GetPooledObject. The list holds weak references, so instances destroyed elsewhere drop out of
 * it.
 */
#include "platform/core/Pool.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

#include <algorithm>

namespace Orchardine::Platform
{

Pool::Pool(PoolSettings settings) : settings(std::move(settings)) {}

Pool::~Pool()
{
    Clear();
}

size_t Pool::InstanceCount() const
{
    return static_cast<size_t>(
        std::count_if(instances.begin(), instances.end(), [](const auto& i) { return i.IsAlive(); }));
}

GameObject* Pool::CreateInstance(bool active)
{
    Transform* container = settings.container;
    GameObject* instance = settings.objectTemplate.Instantiate(container);
    // The counter only grows, so a number is not used again after its instance dies.
    instance->SetName(settings.name + " e" + std::to_string(created++));
    instance->SetActive(active);
    instances.emplace_back(instance);
    return instance;
}

GameObject* Pool::GetPooledObject()
{
    // Must come first: the loop below uses Get() unchecked, and dead entries would count towards
    // the cap.
    std::erase_if(instances, [](const auto& i) { return !i.IsAlive(); });
    for (auto& ref : instances)
    {
        GameObject* instance = ref.Get();
        // An inactive object that awaits destruction looks free but would vanish at the end of the
        // frame.
        if (!instance->ActiveSelf() && !instance->IsDestroyPending())
        {
            instance->SetActive(true);
            return instance;
        }
    }
    if (settings.capped && static_cast<int>(instances.size()) >= settings.capSize) return nullptr;
    return CreateInstance(true);
}

void Pool::Prewarm(int count)
{
    for (int i = 0; i < count; ++i)
    {
        if (settings.capped && static_cast<int>(instances.size()) >= settings.capSize) break;
        CreateInstance(false);
    }
}

void Pool::ReturnToPoolEverything()
{
    for (auto& ref : instances)
        if (GameObject* instance = ref.Get()) instance->SetActive(false);
}

void Pool::Clear()
{
    // With no engine running, only the references are dropped.
    if (Engine::Current())
        for (auto& ref : instances)
            if (GameObject* instance = ref.Get()) GameObject::Destroy(instance);
    instances.clear();
}

} // namespace Orchardine::Platform
