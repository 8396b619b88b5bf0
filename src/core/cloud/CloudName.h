#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Orchardine
{

// The user ids and file names of the cloud protocol. The user id is the only thing that ties saves
// to a player, so it is a credential: it is checked before any use and never logged in full.
class CloudName
{
public:
    static constexpr std::size_t MAX_USER_ID_LENGTH = 128;
    static constexpr std::size_t MAX_FILE_NAME_LENGTH = 64;

    // 1 to MAX_USER_ID_LENGTH letters, digits, "-" and "_".
    static bool IsValidUserId(std::string_view id) { return IsValid(id, MAX_USER_ID_LENGTH); }
    // 1 to MAX_FILE_NAME_LENGTH letters, digits, "-" and "_".
    static bool IsValidFileName(std::string_view name) { return IsValid(name, MAX_FILE_NAME_LENGTH); }
    // The id's first four characters and "...", for the log.
    static std::string Redacted(std::string_view userId);

private:
    static bool IsValid(std::string_view text, std::size_t maxLength);
};

} // namespace Orchardine
