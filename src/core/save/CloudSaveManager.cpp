/*
 * Compares the stamps of a local save and its cloud copy to choose one, and passes uploads and
 * deletes on to the installed handler. Each request first asks IsConfigured, then gives the
 * handler a callback that turns its answer into the caller's result. Those callbacks capture
 * copies of the file name, the shared file and the caller's callback, but not the manager, so a
 * late answer needs nothing from it. The caller's callback may be empty and is tested before it is
 * called.
 */
#include "core/save/CloudSaveManager.h"

#include "core/save/SaveFile.h"
#include "core/save/SaveJson.h"
#include "platform/core/Log.h"

namespace Orchardine
{
using Platform::Log;

void CloudSaveManager::SetHandler(std::shared_ptr<ICloudSaveHandler> newHandler)
{
    handler = std::move(newHandler);
    // A null handler is accepted and turns cloud saving off, as IsConfigured then answers false.
    if (handler) handler->Init();
}

bool CloudSaveManager::IsConfigured() const
{
    // Asked anew for each request, so a handler that becomes unavailable later counts as not
    // configured.
    return handler && handler->IsAvailable();
}

SaveFileMetadata CloudSaveManager::ExtractMetadata(const SaveFile* saveFile)
{
    if (!saveFile) return {};
    return {saveFile->LastSavedUnix(), saveFile->SaveCount()};
}

void CloudSaveManager::SyncFromCloud(const std::string& fileName, std::shared_ptr<SaveFile> localSave,
                                     SyncCallback onComplete)
{
    if (!IsConfigured())
    {
        CloudSyncResult result;
        result.success = true;
        // The stamp is read before localSave is moved into the result. Success does not promise a
        // file here: a null localSave comes back as a null resolvedSave.
        result.localMetadata = ExtractMetadata(localSave.get());
        result.resolvedSave = std::move(localSave);
        result.resolution = CloudConflictResolution::LocalUnchanged;
        if (onComplete) onComplete(result);
        return;
    }
    handler->Download(
        fileName,
        [fileName, localSave, onComplete](ICloudSaveHandler::DownloadStatus status,
                                          std::optional<std::string> json,
                                          std::optional<SaveFileMetadata> cloudMetadata)
        {
            using Status = ICloudSaveHandler::DownloadStatus;
            CloudSyncResult result;
            result.localMetadata = ExtractMetadata(localSave.get());
            if (status == Status::Failed)
            {
                // Nothing is known of the cloud copy: treating it as absent would let the local file
                // be uploaded over a newer one.
                result.success = false;
                result.resolution = CloudConflictResolution::SyncFailed;
            }
            else if (status == Status::Missing || !json || json->empty())
            {
                // Missing or empty text counts as no cloud copy, and the local file is handed back
                // even if it is null.
                result.success = true;
                result.resolvedSave = localSave;
                result.resolution = CloudConflictResolution::NoConflict;
            }
            else if (cloudMetadata && cloudMetadata->IsNewerThan(result.localMetadata))
            {
                result.cloudMetadata = cloudMetadata;
                std::shared_ptr<SaveFile> cloudFile;
                std::string error;
                // A newer copy wins once it has been parsed. A parse that throws and one that
                // returns null both leave cloudFile empty, with the reason in `error`.
                try
                {
                    cloudFile = std::shared_ptr<SaveFile>(SaveJson::FromJson<SaveFile>(*json).release());
                    if (!cloudFile) error = "Deserialization returned null";
                }
                catch (const std::exception& parseError)
                {
                    error = parseError.what();
                }
                if (cloudFile)
                {
                    // Init runs on the parsed file before the caller receives it.
                    cloudFile->Init();
                    result.success = true;
                    result.resolvedSave = cloudFile;
                    result.resolution = CloudConflictResolution::CloudPreferred;
                    Log::Info("[Cloud Save]: Cloud save '" + fileName + "' is newer. Local: " +
                              result.localMetadata.ToString() + ", Cloud: " + cloudMetadata->ToString());
                }
                else
                {
                    Log::Error("[Cloud Save]: Failed to parse cloud save for '" + fileName + "': " + error);
                    // resolvedSave stays null although a local file may exist. cloudMetadata stays
                    // filled, which tells an unreadable newer copy from a failed download.
                    result.success = false;
                    result.resolution = CloudConflictResolution::SyncFailed;
                }
            }
            else
            {
                // Reached when IsNewerThan says no, and also when the copy came without a stamp,
                // since it cannot then be shown to be newer.
                result.cloudMetadata = cloudMetadata;
                result.success = true;
                result.resolvedSave = localSave;
                // A local stamp of (0, 0), as a missing file has, is not reported as a win for the
                // local side.
                if (result.localMetadata != SaveFileMetadata())
                {
                    result.resolution = CloudConflictResolution::LocalPreferred;
                    Log::Info("[Cloud Save]: Local save '" + fileName +
                              "' is newer. Local: " + result.localMetadata.ToString() + ", Cloud: " +
                              (cloudMetadata ? cloudMetadata->ToString() : std::string("none")));
                }
                else
                    result.resolution = CloudConflictResolution::NoConflict;
            }
            if (onComplete) onComplete(result);
        });
}

void CloudSaveManager::SyncToCloud(const std::string& fileName, std::shared_ptr<SaveFile> localSave,
                                   ICloudSaveHandler::ResultCallback onComplete)
{
    if (!IsConfigured())
    {
        Log::Warning("[Cloud Save]: Handler not configured, skipping cloud upload");
        if (onComplete) onComplete(false);
        return;
    }
    if (!localSave)
    {
        Log::Error("[Cloud Save]: Cannot sync null SaveFile to cloud");
        if (onComplete) onComplete(false);
        return;
    }
    std::string json;
    try
    {
        // Serialising can throw; that becomes a false answer and nothing is uploaded.
        json = SaveJson::ToJson(*localSave);
    }
    catch (const std::exception& error)
    {
        Log::Error("[Cloud Save]: Error preparing upload for '" + fileName + "': " + error.what());
        if (onComplete) onComplete(false);
        return;
    }
    // Text and stamp are taken from the same file in one call, so the stamp compared in a later
    // sync describes the text stored with it.
    handler->Upload(fileName, json, ExtractMetadata(localSave.get()),
                    [fileName, onComplete](bool success)
                    {
                        if (success)
                            Log::Info("[Cloud Save]: Uploaded '" + fileName + "' successfully");
                        else
                            Log::Warning("[Cloud Save]: Failed to upload '" + fileName + "'");
                        if (onComplete) onComplete(success);
                    });
}

void CloudSaveManager::DeleteCloud(const std::string& fileName, ICloudSaveHandler::ResultCallback onComplete)
{
    if (!IsConfigured())
    {
        // Answers false without logging, unlike the upload.
        if (onComplete) onComplete(false);
        return;
    }
    handler->Delete(fileName,
                    [fileName, onComplete](bool success)
                    {
                        if (success)
                            Log::Info("[Cloud Save]: Deleted '" + fileName + "' from cloud");
                        else
                            Log::Warning("[Cloud Save]: Failed to delete '" + fileName + "' from cloud");
                        if (onComplete) onComplete(success);
                    });
}

} // namespace Orchardine
