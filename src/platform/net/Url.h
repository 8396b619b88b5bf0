#pragma once

#include <string>
#include <string_view>

namespace Orchardine::Platform
{

// Pieces of request addresses.
class Url
{
public:
    // `text` as one path segment: every byte but letters, digits, "-", "_" and "~" percent-encoded,
    // so that no "/", "." or ".." in it can change which resource the address names.
    static std::string EncodeSegment(std::string_view text);
};

} // namespace Orchardine::Platform
