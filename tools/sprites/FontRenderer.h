#pragma once

#include "Canvas.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace Orchardine::Tools
{

// Renders single characters of a font file through FreeType: colour emoji from a CBDT bitmap font
// as they are, outline glyphs as a coverage mask in a given colour.
class FontRenderer
{
public:
    // None (with `error` set) when the file cannot be opened as a font.
    static std::unique_ptr<FontRenderer> Open(const std::filesystem::path& path, std::string& error);
    ~FontRenderer();
    FontRenderer(const FontRenderer&) = delete;
    FontRenderer& operator=(const FontRenderer&) = delete;

    // The colour bitmap of `codepoint` at the font's bitmap size, centred on a square canvas of
    // `size` pixels; none when the font has no such character.
    std::optional<Canvas> Emoji(char32_t codepoint, int size, std::string& error);
    // The outline glyph at `pixelSize`, centred at (cx, cy) on `canvas` in `colour`.
    bool DrawGlyph(Canvas& canvas, char32_t codepoint, int pixelSize, float cx, float cy, const Rgba& colour,
                   std::string& error);

private:
    struct Library;
    explicit FontRenderer(std::unique_ptr<Library> library);

    std::unique_ptr<Library> library;
};

} // namespace Orchardine::Tools
