#pragma once

#include <functional>
#include <string>

namespace Orchardine::Platform
{

class GameObject;
class Transform;

// An authored object tree that can be instantiated any number of times. The builder adds the
// components and children to a fresh, still inactive root; Awake and OnEnable run once the whole
// tree is built, as for a loaded object.
class ObjectTemplate
{
public:
    using Builder = std::function<void(GameObject& root)>;

    ObjectTemplate() = default;
    ObjectTemplate(std::string name, Builder builder, bool startActive = true)
        : name(std::move(name)), builder(std::move(builder)), startActive(startActive)
    {
    }

    GameObject* Instantiate(Transform* parent = nullptr) const;
    const std::string& Name() const { return name; }
    bool IsValid() const { return static_cast<bool>(builder); }

private:
    std::string name;
    Builder builder;
    bool startActive = true;
};

} // namespace Orchardine::Platform
