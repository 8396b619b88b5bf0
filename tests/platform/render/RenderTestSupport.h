/*
 * Builds one-colour textures and sprites for tests that care about geometry, order or texture
 * identity but not about picture content.
 */
#pragma once

#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Orchardine::Testing
{

// A texture of one flat colour (RGBA8 as 0xAABBGGRR).
inline Platform::TexturePtr SolidTexture(int width, int height, std::uint32_t rgba,
                                         std::string name = "solid")
{
    std::vector<std::uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    // Byte c of a pixel is bits 8c to 8c + 7 of the value, so 0xFF0000FF becomes FF 00 00 FF,
    // opaque red.
    for (size_t i = 0; i < pixels.size(); i += 4)
        for (int c = 0; c < 4; ++c)
            pixels[i + c] = static_cast<std::uint8_t>(rgba >> (8 * c));
    return Platform::Texture::FromRgba(width, height, std::move(pixels), std::move(name));
}

// Each call creates a texture, so quads meant to share a batch must share the sprite.
inline Platform::SpritePtr SolidSprite(std::uint32_t rgba, float pixelsPerUnit = 16.0f,
                                       std::string name = "solid")
{
    return Platform::Sprite::FromTexture(SolidTexture(16, 16, rgba, name), {0.5f, 0.5f}, pixelsPerUnit);
}

} // namespace Orchardine::Testing
