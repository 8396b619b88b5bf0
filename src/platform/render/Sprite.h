#pragma once

#include "platform/render/Texture.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <memory>
#include <string>

namespace Orchardine::Platform
{

// A rectangle of a texture in pixels, (0, 0) at the texture's top left.
struct PixelRect
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// A picture to draw: a rectangle of a texture (usually an atlas page), its pivot and its scale.
// Sprites are immutable once made and shared by everything that shows them.
class Sprite
{
public:
    // `rect` must lie inside `texture` (throws otherwise). `pivot` is a fraction of the rectangle
    // from its bottom left ((0.5, 0.5) is the centre). `border` (left, bottom, right, top, in
    // pixels) marks the edges that keep their size when the interface stretches the picture.
    Sprite(std::string name, TexturePtr texture, PixelRect rect, glm::vec2 pivot = {0.5f, 0.5f},
           float pixelsPerUnit = 100.0f, glm::vec4 border = {0, 0, 0, 0});
    // A sprite showing the whole texture.
    static std::shared_ptr<const Sprite> FromTexture(TexturePtr texture, glm::vec2 pivot = {0.5f, 0.5f},
                                                     float pixelsPerUnit = 100.0f);

    const std::string& Name() const { return name; }
    const TexturePtr& GetTexture() const { return texture; }
    std::uint32_t TextureId() const { return texture->Id(); }
    const PixelRect& Rect() const { return rect; }
    glm::vec2 Pivot() const { return pivot; }
    float PixelsPerUnit() const { return pixelsPerUnit; }
    glm::vec4 Border() const { return border; }

    // Size in pixels and in world units (pixels ÷ pixels per unit).
    glm::vec2 PixelSize() const { return {float(rect.width), float(rect.height)}; }
    glm::vec2 WorldSize() const { return PixelSize() / pixelsPerUnit; }
    // Width ÷ height of the picture.
    float Aspect() const { return rect.height > 0 ? float(rect.width) / float(rect.height) : 1.0f; }

    // Texture coordinates of the rectangle's corners: `UvMin` the bottom left, `UvMax` the top right
    // (v grows downward in the texture, so UvMin.y > UvMax.y).
    glm::vec2 UvMin() const { return uvMin; }
    glm::vec2 UvMax() const { return uvMax; }
    // The texture coordinate of a point given as a fraction of the rectangle from its bottom left.
    glm::vec2 Uv(glm::vec2 fraction) const { return uvMin + (uvMax - uvMin) * fraction; }

private:
    std::string name;
    TexturePtr texture;
    PixelRect rect;
    glm::vec2 pivot;
    float pixelsPerUnit;
    glm::vec4 border;
    glm::vec2 uvMin;
    glm::vec2 uvMax;
};

using SpritePtr = std::shared_ptr<const Sprite>;

} // namespace Orchardine::Platform
