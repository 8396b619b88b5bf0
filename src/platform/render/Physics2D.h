#pragma once

#include "platform/render/BoxCollider2D.h"
#include "platform/render/Ray.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <limits>
#include <vector>

namespace Orchardine::Platform
{

class GameObject;

struct RaycastHit
{
    BoxCollider2D* collider = nullptr;
    glm::vec3 point{0.0f};
    float distance = 0.0f; // along the ray

    explicit operator bool() const { return collider != nullptr; }
    GameObject* GetGameObject() const;
};

// Ray casts and point queries against the box colliders of active objects.
class Physics2D
{
public:
    // The hit nearest the ray's origin (for a camera ray, nearest the viewer: the smallest depth);
    // of equally near boxes the one made first. An empty hit when nothing is in the way.
    static RaycastHit Raycast(const Ray& ray, float maxDistance = std::numeric_limits<float>::infinity());
    // Every hit, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray,
                                              float maxDistance = std::numeric_limits<float>::infinity());
    // The collider under a world point seen along the view axis with the smallest depth (z), or nullptr.
    static BoxCollider2D* OverlapPoint(glm::vec2 worldPoint);
};

} // namespace Orchardine::Platform
