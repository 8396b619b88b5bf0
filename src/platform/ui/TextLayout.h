#pragma once

#include "platform/render/Sprite.h"
#include "platform/ui/TextMarkup.h"

#include <glm/vec2.hpp>

#include <vector>

namespace Orchardine::Platform
{

class Font;

// Lines of a text at a font size, measured in the caller's units (canvas units). Wrapping breaks
// at spaces, and inside a word only when the word alone is wider than the line. Inline sprites
// stand on the baseline, as tall as the font size, as wide as their proportions make them.
class TextLayout
{
public:
    struct Settings
    {
        float fontSize = 36.0f;
        float lineSpacing = 1.0f; // a factor of the font's line height
        float wrapWidth = 0.0f;   // 0 or less: no wrapping
    };

    struct Item
    {
        int glyph = 0;     // the font's glyph, for characters
        SpritePtr sprite;  // set for an inline sprite
        float x = 0;       // pen position on the line
        float advance = 0; // width taken on the line
        bool space = false;
        bool colored = false;
        Color color = Color::White();
    };

    struct Line
    {
        size_t begin = 0, end = 0; // items [begin, end)
        float width = 0;           // without trailing spaces
        float baseline = 0;        // from the top of the text, downward negative
    };

    void Build(const std::vector<TextElement>& elements, const Font& font, const Settings& settings);

    const std::vector<Item>& Items() const { return items; }
    const std::vector<Line>& Lines() const { return lines; }
    // The widest line and the height from the first ascender to the last descender.
    glm::vec2 Size() const { return size; }

private:
    void EndLine(size_t end);

    std::vector<Item> items;
    std::vector<Line> lines;
    glm::vec2 size{0.0f};
    const Font* font = nullptr;
    Settings settings;
    size_t lineStart = 0;
};

} // namespace Orchardine::Platform
