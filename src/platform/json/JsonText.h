#pragma once

#include "platform/json/JsonTextError.h"

#include <nlohmann/json.hpp>

#include <string_view>

namespace Orchardine::Platform
{

// The one parser of JSON text from outside the program (save files, cloud answers, assets). Every
// failure of the JSON library (syntax, invalid UTF-8, a number beyond a double's range) comes out
// as a JsonTextError that names the member where the text went wrong; nothing else escapes.
class JsonText
{
public:
    static nlohmann::ordered_json Parse(std::string_view text);
};

} // namespace Orchardine::Platform
