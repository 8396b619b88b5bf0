#include "core/save/SaveJson.h"

#include <charconv>

namespace Orchardine
{

SaveJson::Json SaveJson::Parse(std::string_view text)
{
    try
    {
        return Json::parse(text.begin(), text.end());
    }
    catch (const Json::parse_error& error)
    {
        // The library's text starts with its own error code; keep only the readable part.
        std::string message = error.what();
        if (auto at = message.find("] "); at != std::string::npos) message = message.substr(at + 2);
        throw SaveJsonError("", "not valid JSON (" + message + ")");
    }
}

std::string SaveJson::Dump(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }

double SaveJson::ShortestFloat(float value)
{
    char buffer[64];
    auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    double result = value;
    std::from_chars(buffer, written.ptr, result);
    return result;
}

const char* SaveJson::KindName(const Json& json)
{
    switch (json.type())
    {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return "a boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: return "an integer";
    case Json::value_t::number_float: return "a number with a fraction";
    case Json::value_t::string: return "a string";
    case Json::value_t::array: return "an array";
    case Json::value_t::object: return "an object";
    default: return "an unknown value";
    }
}

void SaveJson::Mismatch(const char* expected, const Json& found)
{
    std::string text = std::string("expected ") + expected + ", found " + KindName(found);
    if (found.is_primitive() && !found.is_null())
    {
        std::string shown = Dump(found);
        if (shown.size() > 40) shown = shown.substr(0, 40) + "...";
        text += " " + shown;
    }
    throw SaveJsonError("", text);
}

} // namespace Orchardine
