#pragma once

#include "platform/render/Texture.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <vector>

namespace Orchardine::Platform
{

// Coverage pictures of glyphs packed into atlas pages (white RGBA textures, alpha = coverage),
// row by row. A full page starts another; pages live as long as the atlas, so a glyph once placed
// keeps its place.
class GlyphAtlas
{
public:
    static constexpr int PAGE_PIXELS = 1024;
    static constexpr int PADDING = 1;

    struct Placement
    {
        std::uint32_t texture = 0;
        glm::vec2 uvMin{0.0f}; // top left of the picture in the texture
        glm::vec2 uvMax{0.0f}; // bottom right
    };

    explicit GlyphAtlas(std::string name);

    // Copies a `width` × `height` coverage picture into a page. Pictures larger than a page are
    // refused (a zero placement).
    Placement Add(int width, int height, const std::uint8_t* coverage);
    const std::vector<TexturePtr>& Pages() const { return pages; }

private:
    void NewPage();

    std::string name;
    std::vector<TexturePtr> pages;
    int cursorX = 0;
    int cursorY = 0;
    int rowHeight = 0;
};

} // namespace Orchardine::Platform
