/*
 * Places the elements in one pass at a running pen position, closing the current line when an item
 * would pass the wrap width. Build drives this and EndLine closes lines from the shared items,
 * lineStart, font and settings, so Build must set those before its first element. Item positions
 * count from the start of their own line; height lives in the line's baseline.
 */
#include "platform/ui/TextLayout.h"

#include "platform/ui/Font.h"
#include "platform/ui/InlineSprites.h"

#include <algorithm>

namespace Orchardine::Platform
{

namespace
{
bool IsSpace(char32_t c)
{
    // The no-break space U+00A0 is not listed, so it holds its neighbours together and counts in
    // the width.
    return c == U' ' || c == U'\t' || c == 0x3000;
}
} // namespace

void TextLayout::EndLine(size_t end)
{
    Line line;
    line.begin = lineStart;
    line.end = end;
    // Skips trailing spaces backwards; an empty or all-space line keeps width 0.
    for (size_t i = end; i > lineStart; --i)
        if (!items[i - 1].space)
        {
            line.width = items[i - 1].x + items[i - 1].advance;
            break;
        }
    float step = font->LineHeight(settings.fontSize) * settings.lineSpacing;
    line.baseline = -font->Ascent(settings.fontSize) - step * float(lines.size());
    lines.push_back(line);
    lineStart = end;
}

void TextLayout::Build(const std::vector<TextElement>& elements, const Font& usedFont, const Settings& used)
{
    font = &usedFont;
    settings = used;
    items.clear();
    lines.clear();
    lineStart = 0;
    const float fontSize = settings.fontSize;
    const bool wrap = settings.wrapWidth > 0;
    float x = 0;
    int previousGlyph = -1;
    size_t lastSpace = SIZE_MAX; // the last space on the current line
    for (const TextElement& element : elements)
    {
        if (element.kind == TextElement::Kind::LineBreak)
        {
            EndLine(items.size());
            x = 0;
            previousGlyph = -1;
            lastSpace = SIZE_MAX;
            continue;
        }
        Item item;
        item.colored = element.colored;
        item.color = element.color;
        if (element.kind == TextElement::Kind::Sprite)
        {
            item.sprite = InlineSprites::Resolve(element.spriteName);
            if (!item.sprite) continue; // the registry has warned about the name
            item.advance = fontSize * item.sprite->Aspect();
            previousGlyph = -1;
        }
        else
        {
            item.glyph = usedFont.GlyphIndex(element.codepoint);
            item.space = IsSpace(element.codepoint);
            if (previousGlyph >= 0) x += usedFont.Kerning(previousGlyph, item.glyph, fontSize);
            item.advance = usedFont.Advance(item.glyph, fontSize);
            previousGlyph = item.glyph;
        }
        // A space does not trigger wrapping, so it may hang past the edge. The last test stops an
        // item wider than the line from leaving an empty line behind.
        if (wrap && !item.space && x + item.advance > settings.wrapWidth && items.size() > lineStart)
        {
            if (lastSpace != SIZE_MAX && lastSpace + 1 < items.size())
            {
                // Move the word after the last space to a new line.
                size_t wordStart = lastSpace + 1;
                EndLine(wordStart);
                // With every advance 10 and a wrap width of 60, the last b of "aaa bbb" meets x =
                // 60. The line ends after the space with width 30, the two placed b's shift by 40
                // to 0 and 10, and the third goes to 20.
                float shift = items[wordStart].x;
                for (size_t i = wordStart; i < items.size(); ++i)
                    items[i].x -= shift;
                x -= shift;
            }
            else if (lastSpace == SIZE_MAX || lastSpace + 1 == items.size())
            {
                EndLine(items.size());
                x = 0;
            }
            lastSpace = SIZE_MAX;
            // A word still too wide for a line of its own breaks before this character.
            if (x + item.advance > settings.wrapWidth && items.size() > lineStart)
            {
                EndLine(items.size());
                x = 0;
            }
        }
        item.x = x;
        x += item.advance;
        if (item.space) lastSpace = items.size();
        items.push_back(std::move(item));
    }
    // Runs for empty text too, so lines.size() - 1 below cannot wrap around.
    EndLine(items.size());
    float width = 0;
    for (const Line& line : lines)
        width = std::max(width, line.width);
    float step = usedFont.LineHeight(fontSize) * settings.lineSpacing;
    float height = usedFont.Ascent(fontSize) - usedFont.Descent(fontSize) + step * float(lines.size() - 1);
    // A lone line break has no items but two lines, so it keeps its height.
    bool empty = items.empty() && lines.size() == 1;
    size = empty ? glm::vec2(0.0f) : glm::vec2(width, height);
}

} // namespace Orchardine::Platform
