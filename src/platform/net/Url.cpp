/*
 * Percent-encodes text one byte at a time: "a/b" becomes "a%2Fb", and a two-byte UTF-8 character
 * becomes two escapes.
 */
#include "platform/net/Url.h"

namespace Orchardine::Platform
{

std::string Url::EncodeSegment(std::string_view text)
{
    static const char* digits = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size());
    for (char c : text)
    {
        // Unsigned, so that bytes from 0x80 up shift to 8 to 15 and not to a negative index.
        auto byte = static_cast<unsigned char>(c);
        bool plain = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                     (byte >= '0' && byte <= '9') || byte == '-' || byte == '_' || byte == '~';
        if (plain)
            encoded += c;
        else
        {
            encoded += '%';
            encoded += digits[byte >> 4];
            encoded += digits[byte & 0x0F];
        }
    }
    return encoded;
}

} // namespace Orchardine::Platform
