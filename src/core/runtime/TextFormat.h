#pragma once

#include <initializer_list>
#include <string>

namespace Orchardine
{

// Fills the numbered places of a display format: "{0}" takes the first value, "{1}" the second
// ("x{0}" with "25" gives "x25"). Places without a value stay as they are.
class TextFormat
{
public:
    static std::string Fill(const std::string& format, std::initializer_list<std::string> values);
};

} // namespace Orchardine
