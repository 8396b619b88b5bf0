/*
 * Keeps a tree of local placements and derives world values from it. A change marks the whole
 * subtree dirty, and LocalToWorldMatrix rebuilds a matrix only when it is next asked for, fetching
 * the parent's first. World setters convert through the parent and then use the local setters.
 * Rotation and LossyScale are not cached; they walk up the parents on each call.
 */
#include "platform/core/Transform.h"

#include "platform/core/GameObject.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include <algorithm>
#include <stdexcept>

namespace Orchardine::Platform
{

void Transform::MarkDirty()
{
    worldDirty = true;
    ++version;
    // Descends even into children that are already dirty, since their version must change with
    // every move.
    for (Transform* child : children)
        child->MarkDirty();
}

void Transform::SetLocalPosition(const glm::vec3& value)
{
    localPosition = value;
    MarkDirty();
}

void Transform::SetLocalRotation(const glm::quat& value)
{
    localRotation = value;
    MarkDirty();
}

void Transform::SetLocalScale(const glm::vec3& value)
{
    localScale = value;
    MarkDirty();
}

glm::vec3 Transform::LocalEulerAngles() const
{
    return glm::degrees(glm::eulerAngles(localRotation));
}

void Transform::SetLocalEulerAngles(const glm::vec3& degrees)
{
    SetLocalRotation(glm::quat(glm::radians(degrees)));
}

const glm::mat4& Transform::LocalToWorldMatrix() const
{
    if (worldDirty)
    {
        // Applies scale, then rotation, then translation: with scale 2, no rotation and position
        // (5,0,0), the point (1,0,0) becomes (2,0,0) and then (7,0,0).
        glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition) * glm::toMat4(localRotation) *
                          glm::scale(glm::mat4(1.0f), localScale);
        worldMatrix = parent ? parent->LocalToWorldMatrix() * local : local;
        worldDirty = false;
    }
    return worldMatrix;
}

glm::vec3 Transform::Position() const
{
    if (!parent) return localPosition;
    return glm::vec3(LocalToWorldMatrix()[3]);
}

void Transform::SetPosition(const glm::vec3& world)
{
    SetLocalPosition(parent ? parent->InverseTransformPoint(world) : world);
}

glm::quat Transform::Rotation() const
{
    return parent ? parent->Rotation() * localRotation : localRotation;
}

void Transform::SetRotation(const glm::quat& world)
{
    // Solves world = parent * local for local: under a parent turned 90 degrees, a world turn of
    // 120 about the same axis is stored as 30.
    SetLocalRotation(parent ? glm::inverse(parent->Rotation()) * world : world);
}

glm::vec3 Transform::EulerAngles() const
{
    return glm::degrees(glm::eulerAngles(Rotation()));
}

void Transform::SetEulerAngles(const glm::vec3& degrees)
{
    SetRotation(glm::quat(glm::radians(degrees)));
}

glm::vec3 Transform::LossyScale() const
{
    return parent ? parent->LossyScale() * localScale : localScale;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const
{
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const
{
    return glm::vec3(glm::inverse(LocalToWorldMatrix()) * glm::vec4(world, 1.0f));
}

void Transform::DetachChild(Transform* child)
{
    std::erase(children, child);
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays)
{
    if (newParent == parent) return;
    // Meeting this transform on the way up means the new parent is itself or a descendant; the
    // throw comes before anything has changed.
    for (Transform* t = newParent; t; t = t->parent)
        if (t == this) throw std::logic_error("Transform::SetParent: an object cannot be its own ancestor");

    // World values and the active state are read while the old parent is still linked, as they
    // derive from it.
    glm::vec3 worldPosition = Position();
    glm::quat worldRotation = Rotation();
    glm::vec3 worldScale = LossyScale();
    bool wasActive = owner.ActiveInHierarchy();

    if (parent) parent->DetachChild(this);
    parent = newParent;
    if (parent) parent->children.push_back(this);

    if (worldPositionStays)
    {
        glm::vec3 parentScale = parent ? parent->LossyScale() : glm::vec3(1.0f);
        localPosition = parent ? parent->InverseTransformPoint(worldPosition) : worldPosition;
        localRotation = parent ? glm::inverse(parent->Rotation()) * worldRotation : worldRotation;
        // World scale 6 under a parent scale of 2 gives local 3; an axis where the parent's scale
        // is 0 takes the world scale undivided.
        for (int axis = 0; axis < 3; ++axis)
            localScale[axis] =
                parentScale[axis] != 0.0f ? worldScale[axis] / parentScale[axis] : worldScale[axis];
    }
    // Needed even when the local values are kept, because the new parent alone changes the world
    // placement.
    MarkDirty();
    owner.OnParentChanged(wasActive);
}

int Transform::SiblingIndex() const
{
    if (!parent) return 0;
    auto it = std::find(parent->children.begin(), parent->children.end(), this);
    return static_cast<int>(it - parent->children.begin());
}

void Transform::SetSiblingIndex(int index)
{
    if (!parent) return;
    auto& siblings = parent->children;
    std::erase(siblings, this);
    // Clamped after the removal, so the index counts the other siblings: in A, B, C, moving A to 1
    // gives B, A, C, and any index above 2 puts it last.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling()
{
    // Any index past the end works, as SetSiblingIndex clamps it.
    SetSiblingIndex(1 << 30);
}
void Transform::SetAsFirstSibling()
{
    SetSiblingIndex(0);
}

bool Transform::IsChildOf(const Transform& ancestor) const
{
    // The walk starts at this transform, so it counts as a child of itself.
    for (const Transform* t = this; t; t = t->parent)
        if (t == &ancestor) return true;
    return false;
}

Transform* Transform::Root()
{
    Transform* t = this;
    while (t->parent)
        t = t->parent;
    return t;
}

} // namespace Orchardine::Platform
