/*
 * Turns one sprite into one textured quad for the render queue. Submit takes the positions from
 * WorldCorners, which gets its extent from Size, and pairs them with the sprite's texture
 * rectangle. Positions and texture coordinates share one corner order, so an index must mean the
 * same corner in both.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/core/Transform.h"

#include <utility>

namespace Orchardine::Platform
{

glm::vec2 SpriteRenderer::Size() const
{
    if (HasCustomSize()) return size;
    return sprite ? sprite->WorldSize() : glm::vec2(0.0f);
}

void SpriteRenderer::WorldCorners(glm::vec2 out[4]) const
{
    glm::vec2 extent = Size();
    glm::vec2 pivot = sprite ? sprite->Pivot() : glm::vec2(0.5f);
    // Puts the pivot at the local origin: pivot (0.5, 0) and extent (2, 4) give min (-1, 0) and
    // max (1, 4).
    glm::vec2 min = -pivot * extent;
    glm::vec2 max = min + extent;
    // A flip mirrors the rectangle about the pivot (the texture coordinates are mirrored in Submit).
    if (flipX) min.x = -std::exchange(max.x, -min.x);
    // The exchange returns the old max while storing the negated min, so 0..4 becomes -4..0 and
    // min stays the lower edge.
    if (flipY) min.y = -std::exchange(max.y, -min.y);
    const glm::mat4& world = GetTransform().LocalToWorldMatrix();
    const glm::vec2 local[4] = {{min.x, min.y}, {max.x, min.y}, {max.x, max.y}, {min.x, max.y}};
    for (int i = 0; i < 4; ++i)
        out[i] = glm::vec2(world * glm::vec4(local[i], 0.0f, 1.0f));
}

void SpriteRenderer::Submit(RenderQueue& queue)
{
    if (!sprite || color.a <= 0.0f) return;
    QuadCommand quad;
    quad.texture = sprite->TextureId();
    WorldCorners(quad.positions);
    glm::vec2 uvMin = sprite->UvMin(), uvMax = sprite->UvMax();
    if (flipX) std::swap(uvMin.x, uvMax.x);
    if (flipY) std::swap(uvMin.y, uvMax.y);
    quad.uvs[0] = {uvMin.x, uvMin.y};
    quad.uvs[1] = {uvMax.x, uvMin.y};
    quad.uvs[2] = {uvMax.x, uvMax.y};
    quad.uvs[3] = {uvMin.x, uvMax.y};
    quad.color = color;
    quad.layer = sortingLayer;
    quad.order = sortingOrder;
    queue.Add(quad);
}

} // namespace Orchardine::Platform
