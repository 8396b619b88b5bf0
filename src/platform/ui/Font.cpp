/*
 * Parses a TrueType or OpenType font with stb_truetype and serves its measurements and pictures.
 * Load reads a file and passes the bytes to FromMemory, which refuses unusable data before a Font
 * exists. The metric methods convert font units through Scale and store nothing, while RasterGlyph
 * draws a glyph once per pixel size, puts it in the atlas and answers later requests from the
 * glyphs map.
 */
#include "platform/ui/Font.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

namespace Orchardine::Platform
{

struct Font::Impl
{
    // stbtt_InitFont keeps a pointer to these bytes instead of copying them, so they must stay
    // unchanged and in place for as long as info is used.
    std::vector<std::uint8_t> data;
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, lineGap = 0;
    float unitsForSize = 1; // font units from the lowest descender to the highest ascender
};

namespace
{
std::shared_ptr<Font>& DefaultFont()
{
    static std::shared_ptr<Font> font;
    return font;
}
} // namespace

std::shared_ptr<Font> Font::Load(const std::filesystem::path& file, std::string* error)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
    {
        if (error) *error = "Cannot open font file " + file.string();
        return nullptr;
    }
    std::vector<std::uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string message;
    std::shared_ptr<Font> font = FromMemory(std::move(data), file.filename().string(), &message);
    if (!font && error) *error = message + " (" + file.string() + ")";
    return font;
}

std::shared_ptr<Font> Font::FromMemory(std::vector<std::uint8_t> data, std::string name, std::string* error)
{
    auto impl = std::make_unique<Impl>();
    // The bytes move into impl before initialisation because info will point at them; handing impl
    // on to the Font later leaves them where they are.
    impl->data = std::move(data);
    // The table directory alone needs 12 bytes; below that stb_truetype would read past the end.
    int offset = impl->data.size() >= 12 ? stbtt_GetFontOffsetForIndex(impl->data.data(), 0) : -1;
    if (offset < 0 || !stbtt_InitFont(&impl->info, impl->data.data(), offset))
    {
        if (error) *error = "Not a TrueType or OpenType font: " + name;
        return nullptr;
    }
    stbtt_GetFontVMetrics(&impl->info, &impl->ascent, &impl->descent, &impl->lineGap);
    // Refusing a height of zero or less here lets Scale divide by unitsForSize without a check.
    if (impl->ascent - impl->descent <= 0)
    {
        if (error) *error = "Font without vertical metrics: " + name;
        return nullptr;
    }
    impl->unitsForSize = float(impl->ascent - impl->descent);
    return std::shared_ptr<Font>(new Font(std::move(impl), std::move(name)));
}

const std::shared_ptr<Font>& Font::Default()
{
    return DefaultFont();
}

void Font::SetDefault(std::shared_ptr<Font> font)
{
    DefaultFont() = std::move(font);
}

Font::Font(std::unique_ptr<Impl> impl, std::string name) : impl(std::move(impl)), name(name), atlas(name) {}

Font::~Font() = default;

float Font::Scale(float size) const
{
    return size / impl->unitsForSize;
}

int Font::GlyphIndex(char32_t codepoint) const
{
    return stbtt_FindGlyphIndex(&impl->info, int(codepoint));
}

float Font::Ascent(float size) const
{
    return float(impl->ascent) * Scale(size);
}

float Font::Descent(float size) const
{
    return float(impl->descent) * Scale(size);
}

// The descent is negative, so subtracting it adds its depth: with ascent 800, descent -200,
// lineGap 100 and size 20, Scale gives 0.02 and the result is 22.
float Font::LineHeight(float size) const
{
    return float(impl->ascent - impl->descent + impl->lineGap) * Scale(size);
}

float Font::Advance(int glyph, float size) const
{
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&impl->info, glyph, &advance, &bearing);
    return float(advance) * Scale(size);
}

float Font::Kerning(int first, int second, float size) const
{
    return float(stbtt_GetGlyphKernAdvance(&impl->info, first, second)) * Scale(size);
}

// The returned reference survives later insertions, because unordered_map does not move its
// elements when it rehashes.
const Font::Glyph& Font::RasterGlyph(int glyph, int pixelSize)
{
    pixelSize = std::clamp(pixelSize, 1, 4095);
    // The glyph index fills the high 32 bits and the size the low 32, so no two pairs share a key.
    std::uint64_t key = (std::uint64_t(std::uint32_t(glyph)) << 32) | std::uint32_t(pixelSize);
    if (auto found = glyphs.find(key); found != glyphs.end()) return found->second;
    float scale = stbtt_ScaleForPixelHeight(&impl->info, float(pixelSize));
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&impl->info, glyph, scale, scale, &x0, &y0, &x1, &y1);
    Glyph result;
    int width = x1 - x0, height = y1 - y0;
    if (width > 0 && height > 0)
    {
        bitmap.assign(size_t(width) * height, 0);
        stbtt_MakeGlyphBitmap(&impl->info, bitmap.data(), width, height, width, scale, scale, glyph);
        result.placement = atlas.Add(width, height, bitmap.data());
        // stb_truetype measures y downward, so y1 is the bottom edge and its negative is the
        // bottom with y upward: a box from -12 to 3 is 15 high and starts 3 below the baseline.
        result.offset = {float(x0), float(-y1)};
        result.size = {float(width), float(height)};
    }
    return glyphs.emplace(key, result).first->second;
}

} // namespace Orchardine::Platform
