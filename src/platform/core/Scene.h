#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Orchardine::Platform
{

class GameObject;

// A loaded scene: owns its objects, kept in creation order (the order of their per-frame calls).
class Scene
{
public:
    Scene(std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name; }
    int BuildIndex() const { return buildIndex; }

    GameObject* CreateObject(std::string objectName);
    std::vector<GameObject*> RootObjects() const;
    size_t ObjectCount() const;

    // Calls `visit` for every object alive at the time it is reached, including objects created
    // during the walk.
    template <class F> void ForEachObject(F&& visit)
    {
        ++iterating;
        for (size_t i = 0; i < objects.size(); ++i)
            if (GameObject* object = objects[i].get()) visit(*object);
        if (--iterating == 0) Compact();
    }

    // Destroys the object and its subtree now: OnDisable, OnDestroy, then memory.
    void DestroyNow(GameObject& object);
    void DestroyAll();

private:
    friend class GameObject;
    void Adopt(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> Release(GameObject& object);
    void Compact();

    std::string name;
    int buildIndex;
    std::vector<std::unique_ptr<GameObject>> objects;
    int iterating = 0;
    bool hasHoles = false;
};

} // namespace Orchardine::Platform
