/*
 * Checks names against a fixed ASCII set and shortens user ids for log lines.
 */
#include "core/cloud/CloudName.h"

#include <algorithm>

namespace Orchardine
{

bool CloudName::IsValid(std::string_view text, std::size_t maxLength)
{
    if (text.empty() || text.size() > maxLength) return false;
    return std::all_of(text.begin(), text.end(),
                       [](char c)
                       {
                           // Explicit ranges keep the result independent of the locale; dots,
                           // slashes, spaces and bytes outside ASCII all fail.
                           return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                                  (c >= '0' && c <= '9') || c == '-' || c == '_';
                       });
}

std::string CloudName::Redacted(std::string_view userId)
{
    return std::string(userId.substr(0, 4)) + "...";
}

} // namespace Orchardine
