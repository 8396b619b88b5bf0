#pragma once

#include "core/save/CloudSyncResult.h"
#include "core/save/ICloudSaveHandler.h"
#include "core/save/SaveFileMetadata.h"

#include <functional>
#include <memory>
#include <string>

namespace Orchardine
{

class SaveFile;

// Decides, per save file, whether the local or the cloud copy wins, and uploads and deletes
// cloud copies. Without a usable handler every request is answered at once: reconciling keeps
// the local file (LocalUnchanged), uploads and deletes answer false. Main thread only.
class CloudSaveManager
{
public:
    using SyncCallback = std::function<void(const CloudSyncResult& result)>;

    // Stores the handler and calls its Init().
    void SetHandler(std::shared_ptr<ICloudSaveHandler> handler);
    // A handler is set and available.
    bool IsConfigured() const;

    // Reconciles one file: a newer cloud copy wins (CloudPreferred), else the local file
    // (LocalPreferred, or NoConflict when there is no cloud copy or no local stamp). A download that
    // failed, or a newer cloud copy that cannot be read, is SyncFailed without a file.
    void SyncFromCloud(const std::string& fileName, std::shared_ptr<SaveFile> localSave,
                       SyncCallback onComplete);
    // Uploads the file as last flushed, with its stamp.
    void SyncToCloud(const std::string& fileName, std::shared_ptr<SaveFile> localSave,
                     ICloudSaveHandler::ResultCallback onComplete);
    void DeleteCloud(const std::string& fileName, ICloudSaveHandler::ResultCallback onComplete);

    // The (lastSavedUnix, saveCount) stamp of a file; (0, 0) without one.
    static SaveFileMetadata ExtractMetadata(const SaveFile* saveFile);

private:
    std::shared_ptr<ICloudSaveHandler> handler;
};

} // namespace Orchardine
