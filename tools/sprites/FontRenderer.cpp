/*
 * Turns single characters of a font into pixels through FreeType, either as a new canvas holding a
 * colour bitmap or as a tinted coverage mask laid onto the caller's canvas. A renderer exists only
 * after both the FreeType library and the face have opened, so the drawing methods use the face
 * without testing it. Both methods load into the face's one glyph slot, and the next load
 * overwrites it, so each copies the bitmap into a Canvas before returning. Failures come back as
 * an empty result or false, with the text in `error`.
 */
#include "FontRenderer.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdio>

namespace Orchardine::Tools
{

// Both handles start null, so an Open that fails halfway can drop this struct and release just
// what was acquired.
struct FontRenderer::Library
{
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ~Library()
    {
        // The face goes first: FT_Done_FreeType also destroys the library's remaining faces, and a
        // later FT_Done_Face would then use freed memory.
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

namespace
{
std::string Hex(char32_t codepoint)
{
    // Four digits is the minimum, not the limit: 0x2764 gives "U+2764" and 0x1F512 gives
    // "U+1F512". Eight digits, the prefix and the terminator take 11 of the 16 bytes.
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(codepoint));
    return text;
}
} // namespace

FontRenderer::FontRenderer(std::unique_ptr<Library> library) : library(std::move(library)) {}
// Defined here because unique_ptr needs the complete Library type to delete it.
FontRenderer::~FontRenderer() = default;

std::unique_ptr<FontRenderer> FontRenderer::Open(const std::filesystem::path& path, std::string& error)
{
    auto lib = std::make_unique<Library>();
    if (FT_Init_FreeType(&lib->library) != 0)
    {
        error = "cannot start FreeType";
        return nullptr;
    }
    if (FT_New_Face(lib->library, path.string().c_str(), 0, &lib->face) != 0)
    {
        error = "cannot open font " + path.string();
        return nullptr;
    }
    // The constructor is private, which rules out make_unique.
    return std::unique_ptr<FontRenderer>(new FontRenderer(std::move(lib)));
}

std::optional<Canvas> FontRenderer::Emoji(char32_t codepoint, int size, std::string& error)
{
    FT_Face face = library->face;
    // A font with bitmap strikes gets its first one; a font without any skips this step.
    if (face->num_fixed_sizes > 0 && FT_Select_Size(face, 0) != 0)
    {
        error = "cannot select the bitmap size";
        return std::nullopt;
    }
    // FreeType answers 0 for a character the font does not map; loading it would draw the
    // "missing" box.
    FT_UInt index = FT_Get_Char_Index(face, codepoint);
    if (index == 0)
    {
        error = "the font has no " + Hex(codepoint);
        return std::nullopt;
    }
    if (FT_Load_Glyph(face, index, FT_LOAD_COLOR | FT_LOAD_RENDER) != 0)
    {
        error = "cannot load " + Hex(codepoint);
        return std::nullopt;
    }
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    // The copy below reads four bytes per pixel, which holds for this mode alone.
    if (bitmap.pixel_mode != FT_PIXEL_MODE_BGRA)
    {
        error = Hex(codepoint) + " is not a colour bitmap";
        return std::nullopt;
    }
    int w = static_cast<int>(bitmap.width), h = static_cast<int>(bitmap.rows);
    Canvas source(w, h);
    for (int y = 0; y < h; ++y)
    {
        // Rows are `pitch` bytes apart, which may be more than 4 * w because of padding.
        const unsigned char* row = bitmap.buffer + y * bitmap.pitch;
        for (int x = 0; x < w; ++x) // FreeType hands out premultiplied BGRA
            source.At(x, y) = {row[4 * x + 2] / 255.0f, row[4 * x + 1] / 255.0f, row[4 * x] / 255.0f,
                               row[4 * x + 3] / 255.0f};
    }
    Canvas result(size, size);
    // Shrinks but never enlarges: a 136 x 128 bitmap on a 136 canvas keeps scale 1 and lands at
    // (0, 4), while a 272 wide one is halved.
    float scale = std::min(1.0f, static_cast<float>(size) / std::max(w, h));
    result.Blit(source, (size - w * scale) / 2.0f, (size - h * scale) / 2.0f, scale);
    return result;
}

bool FontRenderer::DrawGlyph(Canvas& canvas, char32_t codepoint, int pixelSize, float cx, float cy,
                             const Rgba& colour, std::string& error)
{
    FT_Face face = library->face;
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0)
    {
        error = "cannot size the font";
        return false;
    }
    // Gray mode means one coverage byte per pixel, as the mask loop expects.
    if (FT_Load_Char(face, codepoint, FT_LOAD_RENDER) != 0 ||
        face->glyph->bitmap.pixel_mode != FT_PIXEL_MODE_GRAY)
    {
        error = "cannot render " + Hex(codepoint);
        return false;
    }
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    int w = static_cast<int>(bitmap.width), h = static_cast<int>(bitmap.rows);
    Canvas mask(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            // Colours are premultiplied: coverage 255 with colour.a 0.5 gives a = 0.5, and r, g
            // and b are halved too.
            float a = bitmap.buffer[y * bitmap.pitch + x] / 255.0f * colour.a;
            mask.At(x, y) = {colour.r * a, colour.g * a, colour.b * a, a};
        }
    // Centres the bitmap's own box and ignores the baseline, so a low glyph such as a comma also
    // sits in the middle.
    canvas.Blit(mask, cx - w / 2.0f, cy - h / 2.0f);
    return true;
}

} // namespace Orchardine::Tools
