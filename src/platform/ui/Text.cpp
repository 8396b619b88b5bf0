/*
 * Lays out text in its rectangle and turns the lines into textured quads. Setters that affect the
 * layout just mark it stale; Layout rebuilds it on demand from the parsed elements, shrinking the
 * font if auto size asks for it, and Populate draws the result. Parsed elements are cached apart
 * from the layout, so a new font size costs no new parse. Measuring works in `scratch` and leaves
 * the drawn layout untouched.
 */
#include "platform/ui/Text.h"

#include "platform/core/Log.h"
#include "platform/ui/Font.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Orchardine::Platform
{

namespace
{
constexpr float FIT_TOLERANCE = 0.01f;
}

void Text::SetText(std::string value)
{
    if (value == text) return;
    text = std::move(value);
    parsed = false;
    Invalidate();
}

void Text::SetFontSize(float value)
{
    // Negative sizes and NaN fail the comparison and become 0.
    fontSize = value > 0 ? value : 0.0f;
    Invalidate();
}

const std::shared_ptr<Font>& Text::GetFont() const
{
    return font ? font : Font::Default();
}

void Text::SetFont(std::shared_ptr<Font> value)
{
    font = std::move(value);
    Invalidate();
}

void Text::SetWrapping(bool value)
{
    wrapping = value;
    Invalidate();
}

void Text::SetLineSpacing(float value)
{
    lineSpacing = value;
    Invalidate();
}

void Text::SetRichText(bool value)
{
    richText = value;
    parsed = false;
    Invalidate();
}

void Text::SetAutoSize(bool value)
{
    autoSize = value;
    Invalidate();
}

void Text::SetMinFontSize(float value)
{
    minFontSize = value > 0 ? value : 0.0f;
    Invalidate();
}

Font* Text::UsedFont() const
{
    Font* used = GetFont().get();
    if (!used && !text.empty())
    {
        // Shared by all texts, so the log gets one warning, not one per text and frame.
        static bool warned = false;
        if (!warned)
            Log::Warning("[Text] No font to draw \"" + text +
                         "\": give the text a font or set Font::SetDefault at start-up.");
        warned = true;
    }
    return used;
}

const std::vector<TextElement>& Text::Elements() const
{
    if (!parsed)
    {
        TextMarkup::Parse(text, richText, elements);
        parsed = true;
    }
    return elements;
}

const TextLayout& Text::Layout() const
{
    Font* used = UsedFont();
    UIRect rect = GetRectTransform().Rect();
    float width = wrapping ? rect.width : 0.0f;
    // -1 leaves the height out of the cache key without auto size, so a change of height alone
    // does not lay the text out again.
    float height = autoSize ? rect.height : -1.0f;
    // Comparing the font pointer also catches a change of the default font, which calls no setter
    // here.
    if (layoutValid && layoutFont == used && width == layoutWidth && height == layoutHeight) return layout;
    layoutValid = true;
    layoutFont = used;
    layoutWidth = width;
    layoutHeight = height;
    layoutFontSize = fontSize;
    if (!used)
    {
        layout = TextLayout();
        return layout;
    }
    TextLayout::Settings settings{fontSize, lineSpacing, width};
    layout.Build(Elements(), *used, settings);
    auto fits = [&](const TextLayout& candidate)
    {
        glm::vec2 size = candidate.Size();
        return size.x <= rect.width + FIT_TOLERANCE && size.y <= rect.height + FIT_TOLERANCE;
    };
    if (autoSize && !fits(layout) && minFontSize < fontSize)
    {
        // The largest size that fits, to a hundredth of the range.
        float low = minFontSize, high = fontSize;
        // Halves the range, keeping `low` as the largest size found to fit. From 10 to 36 the
        // first trial is 23; if it fits, the next is 29.5, and eight steps narrow 26 units to
        // about 0.1. If no trial fits, `low` stays at the minimum and the text may overflow.
        for (int step = 0; step < 8; ++step)
        {
            settings.fontSize = (low + high) * 0.5f;
            scratch.Build(Elements(), *used, settings);
            (fits(scratch) ? low : high) = settings.fontSize;
        }
        layoutFontSize = settings.fontSize = low;
        // `scratch` holds the last trial, which may have been too large, so the chosen size is
        // built again.
        layout.Build(Elements(), *used, settings);
    }
    return layout;
}

float Text::DrawnFontSize() const
{
    // Called for its side effect: it brings layoutFontSize up to date.
    Layout();
    return layoutFontSize;
}

glm::vec2 Text::Measure(std::string_view value, float width) const
{
    Font* used = UsedFont();
    if (!used || value.empty()) return glm::vec2(0.0f);
    // A local list, so measuring another string does not replace the cached elements of this text.
    std::vector<TextElement> measured;
    TextMarkup::Parse(value, richText, measured);
    scratch.Build(measured, *used, {fontSize, lineSpacing, width});
    return scratch.Size();
}

float Text::PreferredWidth() const
{
    Font* used = UsedFont();
    if (!used) return 0.0f;
    scratch.Build(Elements(), *used, {fontSize, lineSpacing, 0.0f});
    return scratch.Size().x;
}

float Text::PreferredHeight() const
{
    Font* used = UsedFont();
    if (!used) return 0.0f;
    float width = wrapping ? GetRectTransform().Rect().width : 0.0f;
    scratch.Build(Elements(), *used, {fontSize, lineSpacing, width});
    return scratch.Size().y;
}

void Text::Populate(UIMesh& mesh, float pixelScale) const
{
    const TextLayout& lines = Layout();
    Font* used = layoutFont;
    if (!used || lines.Items().empty()) return;
    UIRect rect = GetRectTransform().Rect();
    float size = layoutFontSize;
    // Glyphs are rasterised at whole pixel sizes, then scaled back. Size 36 at scale 1.1 gives 40
    // pixels, each 0.9 units wide, so the text keeps its laid-out size.
    int pixelSize = std::max(1, int(std::lround(size * pixelScale)));
    float unitsPerPixel = size / float(pixelSize);
    float blockHeight = lines.Size().y;
    // Alignment enters here and not in Layout, so changing it keeps the cached lines. With height
    // 100, a block of 40 and a fraction of 0.5, the top lies 30 below the edge; a block of 140
    // starts 20 above it.
    float top = rect.YMax() - (rect.height - blockHeight) * VerticalFractionFromTop(alignment);
    float across = HorizontalFraction(alignment);
    float descent = used->Descent(size);
    for (const TextLayout::Line& line : lines.Lines())
    {
        float lineX = rect.x + (rect.width - line.width) * across;
        for (size_t i = line.begin; i < line.end; ++i)
        {
            const TextLayout::Item& item = lines.Items()[i];
            glm::vec2 pen(lineX + item.x, top + line.baseline);
            // A colour run keeps its own hue but takes on the text's alpha, so fading the text
            // fades the run too.
            Color tint = item.colored ? item.color.WithAlpha(item.color.a * color.a) : color;
            if (item.sprite)
            {
                // Inline sprites stand on the descender line, one font size high, and are tinted
                // white to keep their own colours.
                glm::vec2 min(pen.x, pen.y + descent);
                mesh.AddRect(min, min + glm::vec2(item.advance, size), item.sprite->UvMin(),
                             item.sprite->UvMax(), Color::White().WithAlpha(color.a),
                             item.sprite->TextureId());
                continue;
            }
            if (item.space) continue;
            const Font::Glyph& glyph = used->RasterGlyph(item.glyph, pixelSize);
            if (glyph.size.x <= 0 || glyph.placement.texture == 0) continue;
            glm::vec2 min = pen + glyph.offset * unitsPerPixel;
            glm::vec2 max = min + glyph.size * unitsPerPixel;
            // The lower corner takes uvMax.y because v grows downward in the glyph's image while
            // canvas y grows upward.
            mesh.AddRect(min, max, {glyph.placement.uvMin.x, glyph.placement.uvMax.y},
                         {glyph.placement.uvMax.x, glyph.placement.uvMin.y}, tint, glyph.placement.texture);
        }
    }
}

} // namespace Orchardine::Platform
