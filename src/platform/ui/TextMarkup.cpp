/*
 * Turns UTF-8 text into a flat list of elements and can turn that list back into plain UTF-8.
 * Parse tries a tag at each '<' when rich text is on, and whatever is not a complete, understood
 * tag goes through DecodeUtf8 one code point at a time. Open colours form a stack, and its top is
 * stamped on each element as it is added, so later stages need no knowledge of nesting. PlainText
 * runs the same parser with rich text on and encodes the characters again, which keeps both
 * readings of the markup in step.
 */
#include "platform/ui/TextMarkup.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace Orchardine::Platform
{

namespace
{
constexpr char32_t REPLACEMENT = 0xFFFD;

// Decodes one UTF-8 sequence at `i`, advancing it.
char32_t DecodeUtf8(std::string_view text, size_t& i)
{
    auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char lead = byte(i);
    if (lead < 0x80)
    {
        ++i;
        return lead;
    }
    // Leads 0x80 to 0xC1 get length 0: they are stray continuation bytes, or 0xC0 and 0xC1, which
    // could only begin overlong forms.
    int length = lead >= 0xF0 && lead < 0xF8 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 && lead < 0xE0 ? 2 : 0;
    if (length == 0 || i + size_t(length) > text.size())
    {
        ++i;
        return REPLACEMENT;
    }
    // The mask keeps the lead's payload bits: 0x1F, 0x0F or 0x07 for length 2, 3 or 4. For E2 82
    // AC the value goes 0x2, 0x82, 0x20AC.
    char32_t value = lead & (0x7F >> length);
    for (int k = 1; k < length; ++k)
    {
        unsigned char next = byte(i + size_t(k));
        if ((next & 0xC0) != 0x80)
        {
            // Steps over the lead only, so the byte that broke the sequence is decoded afresh and
            // a valid character after it is not lost.
            ++i;
            return REPLACEMENT;
        }
        value = (value << 6) | (next & 0x3F);
    }
    bool overlong = (length == 3 && value < 0x800) || (length == 4 && value < 0x10000);
    bool invalid = value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF);
    // An overlong form or a surrogate has well-formed bytes, so the whole sequence is consumed and
    // gives one replacement.
    i += size_t(length);
    return overlong || invalid ? REPLACEMENT : value;
}

// Works byte by byte and keeps the length, so offsets found in the lowered text also fit the
// original; Parse relies on this. The unsigned char parameter matters because std::tolower is
// undefined for negative values.
std::string Lower(std::string_view text)
{
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return result;
}

std::string_view Unquote(std::string_view value)
{
    // The size test keeps a lone quote character from counting as both its opening and closing
    // quote. The result still points into the caller's text.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

std::optional<Color> ParseColor(std::string_view value)
{
    value = Unquote(value);
    if (!value.empty() && value.front() == '#')
    {
        std::string_view hex = value.substr(1);
        // At most eight digits get through, so the 32 bits cannot overflow.
        if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
        std::uint32_t bits = 0;
        for (char c : hex)
        {
            if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
            bits = (bits << 4) |
                   std::uint32_t(std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                                                                             : std::tolower(c) - 'a' + 10);
        }
        if (hex.size() == 6) return Color::FromRgb(bits);
        // Alpha is the low byte: #FF800080 gives the colour 0xFF8000 and alpha 128 / 255, about
        // 0.5.
        return Color::FromRgb(bits >> 8, float(bits & 0xFF) / 255.0f);
    }
    static const std::pair<const char*, Color> names[] = {{"white", Color::White()},
                                                          {"black", Color::Black()},
                                                          {"red", Color::Red()},
                                                          {"green", Color::Green()},
                                                          {"blue", Color::Blue()},
                                                          {"yellow", Color::Yellow()},
                                                          {"orange", Color::FromRgb(0xFF8000)},
                                                          {"grey", Color::Gray()},
                                                          {"gray", Color::Gray()}};
    std::string lower = Lower(value);
    for (const auto& [name, color] : names)
        if (lower == name) return color;
    return std::nullopt;
}

// The value of `name=` inside a sprite tag's attributes, or nullopt.
std::optional<std::string> SpriteName(std::string_view attributes)
{
    size_t i = 0;
    // Reads key=value pairs until a name with a value turns up. For tint=1 name="Gold Coin" the
    // first pair is passed over and the second gives Gold Coin, since a quoted value may hold
    // spaces. A space before '=' ends the key, so name = Coins finds nothing.
    while (i < attributes.size())
    {
        while (i < attributes.size() && attributes[i] == ' ')
            ++i;
        size_t keyStart = i;
        while (i < attributes.size() && attributes[i] != '=' && attributes[i] != ' ')
            ++i;
        std::string key = Lower(attributes.substr(keyStart, i - keyStart));
        if (i >= attributes.size() || attributes[i] != '=') continue;
        ++i;
        size_t valueStart = i;
        if (i < attributes.size() && (attributes[i] == '"' || attributes[i] == '\''))
        {
            char quote = attributes[i++];
            while (i < attributes.size() && attributes[i] != quote)
                ++i;
            if (i < attributes.size()) ++i;
        }
        else
            while (i < attributes.size() && attributes[i] != ' ')
                ++i;
        std::string_view value = Unquote(attributes.substr(valueStart, i - valueStart));
        if (key == "name" && !value.empty()) return std::string(value);
    }
    return std::nullopt;
}
} // namespace

void TextMarkup::Parse(std::string_view text, bool richText, std::vector<TextElement>& out)
{
    out.clear();
    std::vector<Color> colors;
    auto push = [&](TextElement element)
    {
        if (!colors.empty())
        {
            element.colored = true;
            element.color = colors.back();
        }
        out.push_back(std::move(element));
    };
    size_t i = 0;
    while (i < text.size())
    {
        if (richText && text[i] == '<')
        {
            // The first '>' closes the tag, even one inside a quoted name. With no '>' ahead, the
            // '<' is ordinary text.
            size_t close = text.find('>', i + 1);
            if (close != std::string_view::npos)
            {
                std::string_view tag = text.substr(i + 1, close - i - 1);
                std::string lower = Lower(tag);
                bool handled = false;
                if (lower.rfind("sprite ", 0) == 0 || lower.rfind("sprite=", 0) == 0)
                {
                    // Both forms are seven bytes long up to the value, and index 6 tells them
                    // apart. The name is cut from the original tag, not the lowered copy, to keep
                    // its case.
                    std::optional<std::string> name =
                        lower[6] == '=' ? std::optional<std::string>(std::string(Unquote(tag.substr(7))))
                                        : SpriteName(tag.substr(7));
                    if (name && !name->empty())
                    {
                        TextElement element;
                        element.kind = TextElement::Kind::Sprite;
                        element.spriteName = *name;
                        push(std::move(element));
                        handled = true;
                    }
                }
                else if (lower.rfind("color=", 0) == 0)
                {
                    if (std::optional<Color> color = ParseColor(tag.substr(6)))
                    {
                        colors.push_back(*color);
                        handled = true;
                    }
                }
                else if (lower == "/color")
                {
                    // A closing tag with no open colour is still swallowed as markup.
                    if (!colors.empty()) colors.pop_back();
                    handled = true;
                }
                else if (lower == "br" || lower == "br/")
                {
                    push({TextElement::Kind::LineBreak});
                    handled = true;
                }
                if (handled)
                {
                    i = close + 1;
                    continue;
                }
            }
        }
        // An unhandled '<' lands here as one character, and scanning resumes right after it. In "a
        // < b<br>" the first '<' therefore stays text while the <br> still breaks the line.
        char32_t codepoint = DecodeUtf8(text, i);
        // Dropping carriage returns makes a CR LF pair one line break.
        if (codepoint == U'\r') continue;
        if (codepoint == U'\n')
            push({TextElement::Kind::LineBreak});
        else
        {
            TextElement element;
            element.codepoint = codepoint;
            push(std::move(element));
        }
    }
}

std::string TextMarkup::PlainText(std::string_view text)
{
    std::vector<TextElement> elements;
    Parse(text, true, elements);
    std::string result;
    for (const TextElement& element : elements)
    {
        char32_t c = element.kind == TextElement::Kind::LineBreak ? U'\n' : element.codepoint;
        // Without this skip a sprite's codepoint of 0 would be written as a NUL byte.
        if (element.kind == TextElement::Kind::Sprite) continue;
        // The inverse of DecodeUtf8: 0x20AC becomes E2 82 AC again, while a byte that was invalid
        // comes out as the three bytes of U+FFFD.
        if (c < 0x80)
            result += char(c);
        else if (c < 0x800)
        {
            result += char(0xC0 | (c >> 6));
            result += char(0x80 | (c & 0x3F));
        }
        else if (c < 0x10000)
        {
            result += char(0xE0 | (c >> 12));
            result += char(0x80 | ((c >> 6) & 0x3F));
            result += char(0x80 | (c & 0x3F));
        }
        else
        {
            result += char(0xF0 | (c >> 18));
            result += char(0x80 | ((c >> 12) & 0x3F));
            result += char(0x80 | ((c >> 6) & 0x3F));
            result += char(0x80 | (c & 0x3F));
        }
    }
    return result;
}

} // namespace Orchardine::Platform
