#pragma once

#include <glm/common.hpp>
#include <glm/vec2.hpp>

namespace Orchardine::Platform
{

// An axis-aligned rectangle in interface units (or pixels), y upward: `x`, `y` is the bottom left.
struct UIRect
{
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    static UIRect MinMax(glm::vec2 min, glm::vec2 max)
    {
        return {min.x, min.y, max.x - min.x, max.y - min.y};
    }

    glm::vec2 Min() const { return {x, y}; }
    glm::vec2 Max() const { return {x + width, y + height}; }
    glm::vec2 Size() const { return {width, height}; }
    glm::vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    float XMax() const { return x + width; }
    float YMax() const { return y + height; }

    // Edges count as inside.
    bool Contains(glm::vec2 point) const
    {
        return point.x >= x && point.x <= x + width && point.y >= y && point.y <= y + height;
    }
    bool Overlaps(const UIRect& other) const
    {
        return other.x <= XMax() && other.XMax() >= x && other.y <= YMax() && other.YMax() >= y;
    }
    // The common part; zero-sized when the two do not overlap.
    UIRect Intersection(const UIRect& other) const
    {
        glm::vec2 min = glm::max(Min(), other.Min());
        glm::vec2 max = glm::max(min, glm::min(Max(), other.Max()));
        return MinMax(min, max);
    }
    // The point at a fraction of the rectangle from its bottom left.
    glm::vec2 PointAt(glm::vec2 fraction) const { return Min() + Size() * fraction; }

    bool operator==(const UIRect&) const = default;
};

} // namespace Orchardine::Platform
