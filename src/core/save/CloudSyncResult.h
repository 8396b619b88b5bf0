#pragma once

#include "core/save/CloudConflictResolution.h"
#include "core/save/SaveFileMetadata.h"

#include <memory>
#include <optional>

namespace Orchardine
{

class SaveFile;

// The outcome of reconciling one save file with the cloud.
struct CloudSyncResult
{
    bool success = false;                   // the reconciliation produced a usable file
    std::shared_ptr<SaveFile> resolvedSave; // the file to use; none after SyncFailed
    CloudConflictResolution resolution = CloudConflictResolution::SyncFailed;
    SaveFileMetadata localMetadata;                // (0, 0) when there is no local file
    std::optional<SaveFileMetadata> cloudMetadata; // none without a cloud copy
};

} // namespace Orchardine
