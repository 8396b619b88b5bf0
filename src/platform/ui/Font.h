#pragma once

#include "platform/ui/GlyphAtlas.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Orchardine::Platform
{

// A TrueType font. Sizes are the distance from the lowest descender to the highest ascender (in
// whatever unit the caller measures: canvas units for layout, pixels for rasterising). Glyphs are
// rasterised on first use, per pixel size, into the font's glyph atlas. Main thread only.
class Font
{
public:
    // A rasterised glyph: its picture in the atlas and where it sits, in pixels from the pen on
    // the baseline (y upward).
    struct Glyph
    {
        GlyphAtlas::Placement placement;
        glm::vec2 offset{0.0f}; // bottom left of the picture
        glm::vec2 size{0.0f};
    };

    // Reads a .ttf or .otf file; nullptr and a message naming the file and the reason when it
    // cannot be read or is not a font.
    static std::shared_ptr<Font> Load(const std::filesystem::path& file, std::string* error = nullptr);
    static std::shared_ptr<Font> FromMemory(std::vector<std::uint8_t> data, std::string name,
                                            std::string* error = nullptr);

    // The font texts use when they name none (set at start-up); may be nullptr.
    static const std::shared_ptr<Font>& Default();
    static void SetDefault(std::shared_ptr<Font> font);

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& Name() const { return name; }

    // 0 when the font has no glyph for it (its "missing" glyph is drawn).
    int GlyphIndex(char32_t codepoint) const;
    // Vertical metrics at `size`: ascent above the baseline (positive), descent below (negative).
    float Ascent(float size) const;
    float Descent(float size) const;
    // Baseline to baseline.
    float LineHeight(float size) const;
    float Advance(int glyph, float size) const;
    float Kerning(int first, int second, float size) const;

    // The glyph rasterised at a whole pixel size (1..4095).
    const Glyph& RasterGlyph(int glyph, int pixelSize);
    const GlyphAtlas& Atlas() const { return atlas; }

private:
    struct Impl;
    Font(std::unique_ptr<Impl> impl, std::string name);
    float Scale(float size) const;

    std::unique_ptr<Impl> impl;
    std::string name;
    GlyphAtlas atlas;
    std::unordered_map<std::uint64_t, Glyph> glyphs;
    std::vector<std::uint8_t> bitmap; // scratch for rasterising
};

} // namespace Orchardine::Platform
