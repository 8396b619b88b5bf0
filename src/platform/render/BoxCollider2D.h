#pragma once

#include "platform/core/Component.h"
#include "platform/render/Ray.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <optional>
#include <vector>

namespace Orchardine::Platform
{

// A rectangular click area in its object's local xy plane: `size` wide and high, centred on
// `offset`. It follows the object's position, rotation and scale; a zero scale or size makes it
// unhittable. Physics2D casts rays and queries points against every active, enabled one.
class BoxCollider2D : public Component
{
public:
    BoxCollider2D();
    ~BoxCollider2D() override;

    glm::vec2 Size() const { return size; }
    // Accepts a three-value size (the third is the box's depth, which a flat box ignores).
    void SetSize(glm::vec2 value) { size = value; }
    void SetSize(glm::vec3 value) { size = glm::vec2(value); }
    glm::vec2 Offset() const { return offset; }
    void SetOffset(glm::vec2 value) { offset = value; }

    // The distance along `ray` at which it enters the box, if it does (in front of the origin).
    std::optional<float> Intersect(const Ray& ray) const;
    // Whether the world point, seen along the view axis (its x and y), lies in the box.
    bool ContainsXY(glm::vec2 worldPoint) const;

    static const std::vector<BoxCollider2D*>& All() { return all; }

protected:
    glm::vec2 size{1.0f, 1.0f};
    glm::vec2 offset{0.0f, 0.0f};

private:
    bool ContainsLocal(glm::vec2 local) const;
    static inline std::vector<BoxCollider2D*> all;
};

} // namespace Orchardine::Platform
