#pragma once

#include "platform/core/Color.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <vector>

namespace Orchardine::Platform
{

// One textured quad to draw. Producers (sprites, trails, particles, interface graphics, text) fill
// the queue every frame; the renderer backend sorts it and draws it in as few calls as it can.
// Corners go bottom left, bottom right, top right, top left (any convex order works; the quad is
// drawn as the triangles 0-1-2 and 2-3-0).
struct QuadCommand
{
    std::uint32_t texture = 0; // a texture id of the renderer; 0 is plain white
    glm::vec2 positions[4];    // corners in the pass's space: world units, or canvas pixels
    glm::vec2 uvs[4];          // matching texture coordinates
    Color color = Color::White();
    int layer = 0;              // sort key: sorting layer or canvas sorting order
    int order = 0;              // sort key within the layer: drawing order or hierarchy order
    std::uint32_t sequence = 0; // submission order, the last tie-breaker (set by the queue)

    // An axis-aligned quad from `min` to `max` showing texture coordinates `uvMin` (at `min`) to
    // `uvMax` (at `max`).
    static QuadCommand Rect(std::uint32_t texture, glm::vec2 min, glm::vec2 max, glm::vec2 uvMin,
                            glm::vec2 uvMax, Color color, int layer = 0, int order = 0)
    {
        QuadCommand quad;
        quad.texture = texture;
        quad.positions[0] = min;
        quad.positions[1] = {max.x, min.y};
        quad.positions[2] = max;
        quad.positions[3] = {min.x, max.y};
        quad.uvs[0] = uvMin;
        quad.uvs[1] = {uvMax.x, uvMin.y};
        quad.uvs[2] = uvMax;
        quad.uvs[3] = {uvMin.x, uvMax.y};
        quad.color = color;
        quad.layer = layer;
        quad.order = order;
        return quad;
    }

    // The drawing order: by layer, then order, then submission.
    static bool DrawsBefore(const QuadCommand& a, const QuadCommand& b)
    {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        return a.sequence < b.sequence;
    }
};

// The quads of one pass (the world seen by the camera, or one screen-space canvas).
class RenderQueue
{
public:
    void Clear()
    {
        quads.clear();
        next = 0;
    }
    void Add(QuadCommand quad)
    {
        quad.sequence = next++;
        quads.push_back(quad);
    }
    void Reserve(size_t count) { quads.reserve(count); }
    // Puts the quads in drawing order (QuadCommand::DrawsBefore).
    void Sort();
    bool IsSorted() const;
    size_t Size() const { return quads.size(); }
    std::vector<QuadCommand>& Quads() { return quads; }
    const std::vector<QuadCommand>& Quads() const { return quads; }

private:
    // The drawing order of one quad: layer and order folded into one number, then its sequence.
    struct SortKey
    {
        std::uint64_t key;
        std::uint32_t sequence;
        std::uint32_t index;
    };

    std::vector<QuadCommand> quads;
    std::uint32_t next = 0;
    std::vector<SortKey> keys;          // scratch of Sort, kept between frames
    std::vector<QuadCommand> reordered; // scratch of Sort, kept between frames
};

} // namespace Orchardine::Platform
