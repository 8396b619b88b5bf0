#pragma once

#include "platform/core/ObjectTemplate.h"
#include "platform/core/WeakRef.h"

#include <string>
#include <vector>

namespace Orchardine::Platform
{

class GameObject;
class Transform;

struct PoolSettings
{
    std::string name;
    ObjectTemplate objectTemplate;
    Transform* container = nullptr; // parent of the instances; none keeps them at the root
    bool capped = false;            // a capped pool never holds more than `capSize` instances
    int capSize = 0;
};

// Instances of one template, reused: an instance is free again once it is deactivated.
class Pool
{
public:
    explicit Pool(PoolSettings settings);
    ~Pool();
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    // A free instance made active, else a new one named "{name} e{n}"; nullptr when capped and full.
    GameObject* GetPooledObject();
    // Creates instances up front, inactive.
    void Prewarm(int count);
    // Deactivates every instance.
    void ReturnToPoolEverything();
    // Destroys every instance.
    void Clear();

    const std::string& Name() const { return settings.name; }
    size_t InstanceCount() const;

private:
    GameObject* CreateInstance(bool active);

    PoolSettings settings;
    std::vector<WeakRef<GameObject>> instances;
    int created = 0;
};

} // namespace Orchardine::Platform
