/*
 * Answers ray and point queries by testing each active collider in turn, with no spatial index, so
 * the cost grows with the number of boxes. OverlapPoint is itself a Raycast along +z.
 */
#include "platform/render/Physics2D.h"

#include "platform/core/GameObject.h"

#include <algorithm>

namespace Orchardine::Platform
{

GameObject* RaycastHit::GetGameObject() const
{
    return collider ? &collider->GetGameObject() : nullptr;
}

RaycastHit Physics2D::Raycast(const Ray& ray, float maxDistance)
{
    RaycastHit best;
    for (BoxCollider2D* collider : BoxCollider2D::All())
    {
        if (!collider->IsActiveAndEnabled()) continue;
        auto distance = collider->Intersect(ray);
        if (!distance || *distance > maxDistance) continue;
        // The strict comparison keeps the earlier collider in All() when two are equally near.
        if (!best || *distance < best.distance) best = {collider, ray.GetPoint(*distance), *distance};
    }
    return best;
}

std::vector<RaycastHit> Physics2D::RaycastAll(const Ray& ray, float maxDistance)
{
    std::vector<RaycastHit> hits;
    for (BoxCollider2D* collider : BoxCollider2D::All())
    {
        if (!collider->IsActiveAndEnabled()) continue;
        if (auto distance = collider->Intersect(ray); distance && *distance <= maxDistance)
            hits.push_back({collider, ray.GetPoint(*distance), *distance});
    }
    // A stable sort leaves equally distant hits in All() order, so the first one agrees with what
    // Raycast returns for the same ray and limit.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

BoxCollider2D* Physics2D::OverlapPoint(glm::vec2 worldPoint)
{
    // Cast from far in front of everything along +z: the first box met has the smallest depth.
    constexpr float FRONT = -1.0e6f;
    return Raycast(Ray{glm::vec3(worldPoint, FRONT), {0, 0, 1}}).collider;
}

} // namespace Orchardine::Platform
