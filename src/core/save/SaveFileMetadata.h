#pragma once

#include "core/save/SaveField.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Orchardine
{

// The version stamp of a save file: when it was last written and how many writes it had.
struct SaveFileMetadata
{
    std::int64_t timestampUnix = 0; // seconds since 1970-01-01 UTC
    std::int32_t saveCount = 0;

    SaveFileMetadata() = default;
    SaveFileMetadata(std::int64_t timestamp, std::int32_t count) : timestampUnix(timestamp), saveCount(count)
    {
    }

    // A stamp of the current UTC second.
    static SaveFileMetadata CreateCurrent(std::int32_t nextSaveCount);

    // The count decides first; on equal counts only a strictly later time is newer. Anything is
    // newer than an absent stamp.
    bool IsNewerThan(const std::optional<SaveFileMetadata>& other) const;

    // "SaveFileMetadata(count=12, time=03/14/2025 09:26)", the time in local time.
    std::string ToString() const;

    bool operator==(const SaveFileMetadata&) const = default;

    static constexpr auto Fields =
        SaveFieldList<SaveFileMetadata>(Field("timestampUnix", &SaveFileMetadata::timestampUnix),
                                        Field("saveCount", &SaveFileMetadata::saveCount));
};

} // namespace Orchardine
