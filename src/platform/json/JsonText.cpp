/*
 * Parses JSON text and, when the library refuses it, works out where and why. Parse reads the text
 * once in the normal way; an exception sends the same text through again as events to a Locator,
 * whose stack of frames mirrors the containers open at that moment. The recorded failure then
 * becomes the member path, line, column and printable reason of a JsonTextError, so valid text
 * costs one pass.
 */
#include "platform/json/JsonText.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace Orchardine::Platform
{
namespace
{
using Json = nlohmann::ordered_json;

// Follows a second reading of a text the parser refused, to tell which member it was in.
class Locator
{
public:
    struct Failure
    {
        std::string path;
        std::size_t position = 0; // where the refused token starts
        std::string message;
        bool placed = false; // the message already tells the line and column
    };

    bool null() { return Value(); }
    bool boolean(bool) { return Value(); }
    bool number_integer(Json::number_integer_t) { return Value(); }
    bool number_unsigned(Json::number_unsigned_t) { return Value(); }
    bool number_float(Json::number_float_t, const Json::string_t&) { return Value(); }
    bool string(Json::string_t&) { return Value(); }
    bool binary(Json::binary_t&) { return Value(); }
    bool start_object(std::size_t) { return Open(false); }
    bool start_array(std::size_t) { return Open(true); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool key(Json::string_t& name)
    {
        // The key stays until the next one replaces it, so an error just after a member's value
        // still names that member.
        frames.back().key = name;
        return true;
    }
    bool parse_error(std::size_t position, const std::string& lastToken,
                     const nlohmann::json::exception& error)
    {
        // `position` is just past the refused token; its start is where a reader looks.
        failure = Failure{Path(), position - std::min(position, lastToken.size()), error.what(),
                          dynamic_cast<const nlohmann::json::parse_error*>(&error) != nullptr};
        return false;
    }

    std::optional<Failure> failure;

private:
    struct Frame
    {
        bool array;
        std::size_t index = 0;
        std::string key;
    };

    bool Value()
    {
        if (!frames.empty() && frames.back().array) ++frames.back().index;
        return true;
    }
    bool Open(bool array)
    {
        frames.push_back({array});
        return true;
    }
    // The closed container is itself one element of its parent, so the parent's index advances
    // only now; errors inside it still carry its own index.
    bool Close()
    {
        frames.pop_back();
        return Value();
    }
    // Frames run from the outermost in: key "levels", array index 2, key "timer" give
    // "levels[2].timer".
    std::string Path() const
    {
        std::string path;
        for (const Frame& frame : frames)
            if (frame.array)
                path += "[" + std::to_string(frame.index) + "]";
            else if (!frame.key.empty())
                path += (path.empty() ? "" : ".") + frame.key;
        return path;
    }

    std::vector<Frame> frames;
};

// The library's text without its "[json.exception.parse_error.101] " code, and with the bytes of
// a broken text that it quotes made printable.
std::string Readable(std::string message)
{
    if (message.starts_with("[json.exception."))
        if (auto end = message.find("] "); end != std::string::npos) message.erase(0, end + 2);
    std::replace_if(
        message.begin(), message.end(),
        [](char c) { return static_cast<unsigned char>(c) >= 0x80 || c < 0x20; }, '?');
    return message;
}
} // namespace

nlohmann::ordered_json JsonText::Parse(std::string_view text)
{
    try
    {
        return Json::parse(text.begin(), text.end());
    }
    catch (const nlohmann::json::exception& error)
    {
        Locator locator;
        Json::sax_parse(text.begin(), text.end(), &locator);
        const Locator::Failure failure =
            locator.failure.value_or(Locator::Failure{"", text.size(), error.what(), false});
        // An error at the end of the input may lie past the last byte, and substr throws for a
        // start beyond the size.
        const std::size_t position = std::min(failure.position, text.size());
        const std::string_view before = text.substr(0, position);
        const std::size_t line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
        const std::size_t lineStart = before.rfind('\n');
        const std::size_t column = position - (lineStart == std::string_view::npos ? 0 : lineStart + 1) + 1;
        std::string reason = Readable(failure.message);
        if (!failure.placed)
            reason += " at line " + std::to_string(line) + ", column " + std::to_string(column);
        throw JsonTextError(failure.path, line, column, reason);
    }
}

} // namespace Orchardine::Platform
