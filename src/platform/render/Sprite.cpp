/*
 * Validates a sprite's texture, rectangle and scale, then works out its texture coordinates once
 * for all later reads. FromTexture goes through the same checks, with the whole texture as the
 * rectangle.
 */
#include "platform/render/Sprite.h"

#include <stdexcept>

namespace Orchardine::Platform
{

Sprite::Sprite(std::string name, TexturePtr texture, PixelRect rect, glm::vec2 pivot, float pixelsPerUnit,
               glm::vec4 border)
    : name(std::move(name)), texture(std::move(texture)), rect(rect), pivot(pivot),
      pixelsPerUnit(pixelsPerUnit), border(border)
{
    if (!this->texture) throw std::invalid_argument("Sprite '" + this->name + "' has no texture");
    if (rect.x < 0 || rect.y < 0 || rect.width <= 0 || rect.height <= 0 ||
        rect.x + rect.width > this->texture->Width() || rect.y + rect.height > this->texture->Height())
        throw std::invalid_argument("Sprite '" + this->name + "': rectangle outside its texture");
    // Negated so that NaN is refused too.
    if (!(pixelsPerUnit > 0))
        throw std::invalid_argument("Sprite '" + this->name + "': pixels per unit must be > 0");
    float tw = static_cast<float>(this->texture->Width());
    float th = static_cast<float>(this->texture->Height());
    // The bottom edge has the larger v: a rectangle at y 0, 50 pixels high in a texture of 200,
    // gives uvMin.y 0.25 and uvMax.y 0.
    uvMin = {rect.x / tw, (rect.y + rect.height) / th};
    uvMax = {(rect.x + rect.width) / tw, rect.y / th};
}

std::shared_ptr<const Sprite> Sprite::FromTexture(TexturePtr texture, glm::vec2 pivot, float pixelsPerUnit)
{
    if (!texture) throw std::invalid_argument("Sprite::FromTexture without a texture");
    PixelRect rect{0, 0, texture->Width(), texture->Height()};
    // Copied out first, because the call below moves the texture pointer away.
    std::string name = texture->Name();
    return std::make_shared<const Sprite>(std::move(name), std::move(texture), rect, pivot, pixelsPerUnit);
}

} // namespace Orchardine::Platform
