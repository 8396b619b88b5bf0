#pragma once

#include <memory>

namespace Orchardine::Platform
{

// Shared by an engine object and every handle to it; `alive` turns false when the object is destroyed.
struct LifeToken
{
    bool alive = true;
};

// Base of scene objects and components: an instance id and a life token that handles watch.
class Object
{
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    int InstanceId() const { return instanceId; }
    const std::shared_ptr<LifeToken>& Life() const { return life; }

private:
    friend class Engine;
    friend class Scene;
    friend class GameObject;
    void MarkDead() { life->alive = false; }

    std::shared_ptr<LifeToken> life;
    int instanceId;
};

} // namespace Orchardine::Platform
