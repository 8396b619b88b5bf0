#pragma once

#include "platform/core/Color.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

#include <glm/vec2.hpp>

namespace Orchardine::Platform
{

// Draws a sprite at its object's placement, tinted by `color`, ordered by `sortingOrder`. The
// picture has the sprite's own size (pixels ÷ pixels per unit) unless a size is set; flipping
// mirrors it about its pivot.
class SpriteRenderer : public Renderer
{
public:
    const SpritePtr& GetSprite() const { return sprite; }
    void SetSprite(SpritePtr value) { sprite = std::move(value); }
    Color GetColor() const { return color; }
    void SetColor(const Color& value) { color = value; }
    bool FlipX() const { return flipX; }
    void SetFlipX(bool value) { flipX = value; }
    bool FlipY() const { return flipY; }
    void SetFlipY(bool value) { flipY = value; }

    // The drawn size in local units: the set size, else the sprite's world size, else (0, 0).
    glm::vec2 Size() const;
    // Stretches the picture to `value` local units; a size of (0, 0) or less returns to the sprite's own.
    void SetSize(glm::vec2 value) { size = value; }
    bool HasCustomSize() const { return size.x > 0 && size.y > 0; }

    // The drawn rectangle's corners in world space (bottom left, bottom right, top right, top left).
    void WorldCorners(glm::vec2 out[4]) const;

    void Submit(RenderQueue& queue) override;

protected:
    SpritePtr sprite;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;
    glm::vec2 size{0.0f, 0.0f};
};

} // namespace Orchardine::Platform
