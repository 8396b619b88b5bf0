#pragma once

#include "platform/core/Color.h"

#include <string>
#include <string_view>
#include <vector>

namespace Orchardine::Platform
{

// One piece of a text after its markup is read.
struct TextElement
{
    enum class Kind
    {
        Character,
        Sprite,
        LineBreak
    };

    Kind kind = Kind::Character;
    char32_t codepoint = 0;
    std::string spriteName; // for Kind::Sprite
    bool colored = false;   // inside a <color> tag
    Color color = Color::White();
};

// Reads a UTF-8 text into characters, line breaks and inline sprites. With rich text on, these
// tags are markup: `<sprite name=Coins>` (the name may be quoted, other attributes are ignored),
// `<color=#RRGGBB>` or `<color=#RRGGBBAA>` or a colour name (white, black, red, green, blue,
// yellow, orange, grey) up to `</color>`, and `<br>`. Anything else, malformed tags included, stays
// text. Invalid UTF-8 bytes read as U+FFFD.
class TextMarkup
{
public:
    static void Parse(std::string_view text, bool richText, std::vector<TextElement>& out);
    // The text without markup, as it reads (sprites leave nothing).
    static std::string PlainText(std::string_view text);
};

} // namespace Orchardine::Platform
