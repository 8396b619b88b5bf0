/*
 * Tests rays and points against a flat rectangle placed by its object's transform. Intersect finds
 * where a ray meets the rectangle's plane, takes that point into local space and checks it there;
 * ContainsXY does the same with a ray along +z. Each collider lists itself in a shared static
 * vector for as long as it lives.
 */
#include "platform/render/BoxCollider2D.h"

#include "platform/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace Orchardine::Platform
{
namespace
{
constexpr float EPSILON = 1e-6f;
}

BoxCollider2D::BoxCollider2D()
{
    all.push_back(this);
}

BoxCollider2D::~BoxCollider2D()
{
    std::erase(all, this);
}

bool BoxCollider2D::ContainsLocal(glm::vec2 local) const
{
    // Edges count as inside: with size 1 and no offset, 0.5 hits and 0.51 misses.
    glm::vec2 d = glm::abs(local - offset);
    return size.x > 0 && size.y > 0 && d.x <= size.x * 0.5f && d.y <= size.y * 0.5f;
}

std::optional<float> BoxCollider2D::Intersect(const Ray& ray) const
{
    const glm::mat4& world = GetTransform().LocalToWorldMatrix();
    // The box's plane: through the object's origin, spanned by its local x and y axes.
    glm::vec3 origin(world[3]);
    glm::vec3 axisX(world[0]), axisY(world[1]);
    glm::vec3 normal = glm::cross(axisX, axisY);
    float normalLength = glm::length(normal);
    if (normalLength < EPSILON) return std::nullopt; // scaled flat: nothing to hit
    normal /= normalLength;
    float facing = glm::dot(normal, ray.direction);
    if (std::fabs(facing) < EPSILON) return std::nullopt; // the ray runs along the plane
    // The normal's sign cancels out, so both faces can be hit. The result is in lengths of
    // `ray.direction`.
    float distance = glm::dot(origin - ray.origin, normal) / facing;
    if (distance < 0) return std::nullopt;
    glm::vec3 hit = ray.GetPoint(distance);
    glm::vec3 local = glm::vec3(glm::inverse(world) * glm::vec4(hit, 1.0f));
    if (!ContainsLocal(glm::vec2(local))) return std::nullopt;
    return distance;
}

bool BoxCollider2D::ContainsXY(glm::vec2 worldPoint) const
{
    // Starting one unit before the object puts an unrotated box at distance 1, in front of the
    // ray's origin.
    Ray ray{glm::vec3(worldPoint, GetTransform().Position().z - 1.0f), {0, 0, 1}};
    return Intersect(ray).has_value();
}

} // namespace Orchardine::Platform
