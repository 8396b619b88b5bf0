/*
 * Does the text-level work beneath the header's templates. Writing builds a string directly, with
 * AppendString escaping text and repairing invalid UTF-8, while reading goes through Parse, and a
 * value of the wrong kind ends in Mismatch. Both failures surface as SaveJsonError, the one type
 * SaveFile::Restore catches to fall back to a fresh object.
 */
#include "core/save/SaveJson.h"

#include "platform/json/JsonText.h"

namespace Orchardine
{

SaveJson::Json SaveJson::Parse(std::string_view text)
{
    try
    {
        return Platform::JsonText::Parse(text);
    }
    catch (const Platform::JsonTextError& error)
    {
        throw SaveJsonError(error.Path(), "not valid JSON (" + error.Reason() + ")");
    }
}

std::string SaveJson::Dump(const Json& json)
{
    // Indent -1 selects one-line output; the library's default strict handler would throw on
    // invalid UTF-8.
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

namespace
{
// The length of the valid UTF-8 sequence at the start of `text`, or 0 when it is not one.
size_t Utf8SequenceLength(std::string_view text)
{
    auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(0);
    size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    // 0x80 to 0xBF are continuation bytes, and 0xC0 and 0xC1 could only start overlong forms. The
    // size check also keeps the reads below inside `text`.
    if (lead < 0xC2 || lead > 0xF4 || text.size() < length) return 0;
    for (size_t i = 1; i < length; ++i)
        if ((byte(i) & 0xC0) != 0x80) return 0;
    // Overlong forms, surrogates and code points above U+10FFFF.
    if (lead == 0xE0 && byte(1) < 0xA0) return 0;
    if (lead == 0xED && byte(1) > 0x9F) return 0;
    if (lead == 0xF0 && byte(1) < 0x90) return 0;
    if (lead == 0xF4 && byte(1) > 0x8F) return 0;
    return length;
}
} // namespace

void SaveJson::AppendString(std::string& out, std::string_view text)
{
    static const char* hex = "0123456789abcdef";
    out.reserve(out.size() + text.size() + 2);
    out += '"';
    size_t plainStart = 0;
    // Unchanged bytes are copied as one run, so every escape must first flush the run and then
    // move plainStart past the byte it replaced.
    auto flushPlain = [&](size_t end) { out.append(text.data() + plainStart, end - plainStart); };
    for (size_t i = 0; i < text.size();)
    {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c != '"' && c != '\\' && c < 0x80)
        {
            ++i;
            continue;
        }
        if (c >= 0x80)
        {
            size_t length = Utf8SequenceLength(text.substr(i));
            if (length > 0)
            {
                i += length;
                continue;
            }
            flushPlain(i);
            out += "\xEF\xBF\xBD"; // U+FFFD
            // Only one byte is skipped, so E2 82 41 gives two replacement characters and then a
            // plain A.
            plainStart = ++i;
            continue;
        }
        flushPlain(i);
        switch (c)
        {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            out += "\\u00";
            out += hex[c >> 4];
            out += hex[c & 0x0F];
        }
        plainStart = ++i;
    }
    flushPlain(text.size());
    out += '"';
}

const char* SaveJson::KindName(const Json& json)
{
    switch (json.type())
    {
    case Json::value_t::null:
        return "null";
    case Json::value_t::boolean:
        return "a boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
        return "an integer";
    case Json::value_t::number_float:
        return "a number with a fraction";
    case Json::value_t::string:
        return "a string";
    case Json::value_t::array:
        return "an array";
    case Json::value_t::object:
        return "an object";
    default:
        return "an unknown value";
    }
}

void SaveJson::Mismatch(const char* expected, const Json& found)
{
    std::string text = std::string("expected ") + expected + ", found " + KindName(found);
    // The value is shown for scalars only, as in: expected a boolean, found an integer 7.
    if (found.is_primitive() && !found.is_null())
    {
        std::string shown = Dump(found);
        if (shown.size() > 40) shown = shown.substr(0, 40) + "...";
        text += " " + shown;
    }
    // The path starts empty; the Read templates hand each field name, key or index to Within as
    // they rethrow.
    throw SaveJsonError("", text);
}

} // namespace Orchardine
