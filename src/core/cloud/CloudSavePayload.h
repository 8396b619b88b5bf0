#pragma once

#include "core/save/SaveField.h"
#include "core/save/SaveFileMetadata.h"

#include <optional>
#include <string>

namespace Orchardine
{

// The body of an upload, and of a download's answer: the save file's complete JSON text and its
// stamp, as {"json": "...", "metadata": {"timestampUnix": 0, "saveCount": 0}}. Written and read
// with SaveJson; an empty or missing "json" says that there is no copy.
struct CloudSavePayload
{
    std::string json;
    std::optional<SaveFileMetadata> metadata;

    static constexpr auto Fields = SaveFieldList<CloudSavePayload>(
        Field("json", &CloudSavePayload::json), Field("metadata", &CloudSavePayload::metadata));
};

// A download's answer has the members of an upload.
using CloudSaveResponse = CloudSavePayload;

} // namespace Orchardine
