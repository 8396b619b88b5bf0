#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <vector>

namespace Orchardine::Platform
{

class GameObject;

// Placement of a scene object: local position, rotation and scale relative to its parent, and the
// object tree itself. World values are derived and cached until a local value up the tree changes.
class Transform
{
public:
    explicit Transform(GameObject& owner) : owner(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& GetGameObject() const { return owner; }

    glm::vec3 LocalPosition() const { return localPosition; }
    void SetLocalPosition(const glm::vec3& value);
    glm::quat LocalRotation() const { return localRotation; }
    void SetLocalRotation(const glm::quat& value);
    glm::vec3 LocalScale() const { return localScale; }
    void SetLocalScale(const glm::vec3& value);
    // Euler angles in degrees (applied Z, then X, then Y).
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& world);
    glm::quat Rotation() const;
    void SetRotation(const glm::quat& world);
    glm::vec3 EulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    // The world scale, ignoring rotation skew.
    glm::vec3 LossyScale() const;

    const glm::mat4& LocalToWorldMatrix() const;
    glm::mat4 WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;

    Transform* Parent() const { return parent; }
    // Re-parents; with `worldPositionStays` the world placement is kept, else the local one.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    size_t ChildCount() const { return children.size(); }
    Transform* GetChild(size_t index) const { return children.at(index); }
    const std::vector<Transform*>& Children() const { return children; }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    bool IsChildOf(const Transform& ancestor) const;
    Transform* Root();

    // Bumped on every change of this transform's world placement; lets caches notice.
    unsigned Version() const { return version; }

private:
    friend class GameObject;
    friend class Scene;
    void MarkDirty();
    void DetachChild(Transform* child);

    GameObject& owner;
    Transform* parent = nullptr;
    std::vector<Transform*> children;
    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};
    mutable glm::mat4 worldMatrix{1.0f};
    mutable bool worldDirty = true;
    unsigned version = 0;
};

} // namespace Orchardine::Platform
