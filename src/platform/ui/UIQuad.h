#pragma once

#include "platform/core/Color.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <vector>

namespace Orchardine::Platform
{

// One quad of an interface graphic in the graphic's local space (canvas units, pivot at the
// origin), corners counter-clockwise from the bottom left. A triangle repeats its last corner.
struct UIQuad
{
    std::uint32_t texture = 0; // 0: plain white
    glm::vec2 positions[4];
    glm::vec2 uvs[4];
    Color color = Color::White();
};

// What a graphic fills when it is drawn.
struct UIMesh
{
    std::vector<UIQuad> quads;

    // An axis-aligned quad from `min` to `max` with texture coordinates `uvMin` (at `min`) to `uvMax`.
    void AddRect(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, const Color& color,
                 std::uint32_t texture)
    {
        quads.push_back({texture,
                         {min, {max.x, min.y}, max, {min.x, max.y}},
                         {uvMin, {uvMax.x, uvMin.y}, uvMax, {uvMin.x, uvMax.y}},
                         color});
    }
    void Clear() { quads.clear(); }
};

} // namespace Orchardine::Platform
