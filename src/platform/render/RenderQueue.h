#pragma once

#include "platform/core/Color.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <vector>

namespace Orchardine::Platform
{

// One textured quad to draw. Producers (sprites, trails, particles, interface graphics, text) fill
// the queue every frame; the renderer backend sorts it and draws it in as few calls as it can.
struct QuadCommand
{
    std::uint32_t texture = 0; // a texture id of the renderer; 0 is plain white
    glm::vec2 positions[4];    // corners in the pass's space: world units, or canvas pixels
    glm::vec2 uvs[4];          // matching texture coordinates
    Color color = Color::White();
    int layer = 0;             // sort key: sorting layer or canvas sorting order
    int order = 0;             // sort key within the layer: drawing order or hierarchy order
    std::uint32_t sequence = 0; // submission order, the last tie-breaker (set by the queue)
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
    std::vector<QuadCommand>& Quads() { return quads; }
    const std::vector<QuadCommand>& Quads() const { return quads; }

private:
    std::vector<QuadCommand> quads;
    std::uint32_t next = 0;
};

} // namespace Orchardine::Platform
