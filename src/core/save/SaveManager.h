#pragma once

#include "core/save/CloudSaveManager.h"
#include "core/save/ISaveWrapper.h"
#include "core/save/SaveFile.h"
#include "core/save/SaveKeyMap.h"
#include "core/save/SaveWrapperConfig.h"
#include "core/runtime/Callbacks.h"

#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Orchardine::Platform
{
class ThreadPool;
}

namespace Orchardine
{

// The work behind SaveController: the loaded save files, their start-up reconciliation with the
// cloud, and their writes. Everything runs on the main thread except the final disk write, which
// a threaded save queues on the thread pool; every write of a file, threaded or not, holds that
// file's lock, and a write queued earlier never replaces a newer version of the same file.
class SaveManager
{
public:
    // The lock object of one file name.
    struct FileLock
    {
        std::mutex mutex;
        std::uint64_t queued = 0;  // writes handed out so far; main thread only
        std::uint64_t written = 0; // the newest write that reached the wrapper; under `mutex`
    };

    // Writes run on `pool` (the shared pool when none is given), which must outlive the manager.
    explicit SaveManager(std::shared_ptr<ISaveWrapper> wrapper, Platform::ThreadPool* pool = nullptr);
    ~SaveManager();
    SaveManager(const SaveManager&) = delete;
    SaveManager& operator=(const SaveManager&) = delete;

    ISaveWrapper& Wrapper() { return *wrapper; }
    CloudSaveManager& CloudManager() { return cloudManager; }
    bool IsSaveLoaded() const { return isSaveLoaded; }
    bool InitForced() const { return initForced; }
    const std::string& DefaultFileName() const { return defaultFileName; }
    const std::set<std::string>& PendingCloudSync() const { return pendingCloudSync; }
    // Files whose reconciliation with the cloud has not succeeded (it failed, or start-up stopped
    // waiting for it). They are not uploaded, so that they cannot replace a newer cloud copy; each
    // upload moment reconciles them again.
    const std::set<std::string>& UnsyncedFiles() const { return unsyncedFiles; }

    // Loads the default file, reconciles it (and, with a cloud handler, the named files) with the
    // cloud, then sets IsSaveLoaded and calls `onComplete`.
    void Init(const std::string& fileName, const std::vector<std::string>& namedFiles,
              SimpleCallback onComplete);
    // Gives up waiting for the cloud: the local default file is used and later answers are discarded.
    void ForceCompleteInit();
    void SetCloudHandler(std::shared_ptr<ICloudSaveHandler> handler)
    {
        cloudManager.SetHandler(std::move(handler));
    }
    void Configure(const SaveWrapperConfig& config) { wrapper->Configure(config); }

    // The save object under `key` in the default file; none (logged) before the store is loaded.
    template <class T> std::shared_ptr<T> GetSaveObject(const std::string& key);
    // The same under the type's key.
    template <class T> std::shared_ptr<T> GetSaveObject() { return GetSaveObject<T>(SaveKeyMap::KeyOf<T>()); }
    // The same in the named file, loaded on first use; with no key, under the type's key.
    template <class T>
    std::shared_ptr<T> GetSaveObjectFromFile(const std::string& fileName,
                                             const std::optional<std::string>& key = {});

    void MarkAllAsDirty();
    // The named file, loaded on first use; none (logged) before Init.
    std::shared_ptr<SaveFile> GetFile(const std::string& fileName);
    // Writes every loaded file that is dirty, or every one when `forceSave`.
    void Save(bool forceSave, bool useThreads);
    // Stamps and serialises the file here, then writes it, on the pool when `useThreads` and the
    // wrapper allow it.
    void WriteFile(const std::string& fileName, SaveFile& file, bool useThreads);
    std::shared_ptr<FileLock> GetFileLock(const std::string& fileName);
    // Writes the text now, under the file's lock. False (logged by the wrapper) on failure.
    bool WriteRawLocked(const std::string& fileName, const std::string& json);
    // Uploads every file written since its last successful upload. Unsynced files are reconciled
    // again first; once one keeps its local copy, it is queued and uploaded.
    void SyncPendingToCloud();
    // Forgets the file, deletes it on disk and in the cloud.
    void DeleteFile(const std::string& fileName);
    void DeleteDefaultFile() { DeleteFile(defaultFileName); }
    // Writes the default file's text, refreshed but not stamped, to `presetPath`.
    bool PresetsSave(const std::string& presetPath);
    // An independent copy of the default file.
    std::shared_ptr<SaveFile> GetDefaultFileCopy();
    // Writes the file, refreshed but not stamped, under `fileName` (the default name when none).
    void SaveCustom(SaveFile& saveFile, const std::optional<std::string>& fileName = {});
    void Info();

    // Blocks until every write this manager queued has ended.
    void WaitForWrites();

private:
    struct WriteTracker
    {
        std::mutex mutex;
        std::condition_variable done;
        int pending = 0;
    };

    void OnDefaultFileSynced(const CloudSyncResult& result, std::vector<std::string> namedFiles,
                             SimpleCallback onComplete);
    void ReconcileNamedFiles(const std::vector<std::string>& namedFiles, SimpleCallback onComplete);
    // Reconciles one file; the file counts as unsynced until an answer settles it. `onResult` runs
    // only while the manager lives.
    void Reconcile(const std::string& fileName, std::shared_ptr<SaveFile> file,
                   CloudSaveManager::SyncCallback onResult);
    // A successful answer at start-up ends the file's unsynced state.
    void Settle(const std::string& fileName, const CloudSyncResult& result);
    void ReconcileAgain(const std::string& fileName);
    void OnNamedFileSynced(const std::string& fileName, std::shared_ptr<SaveFile> local,
                           const CloudSyncResult& result);
    // Enters a file in loadedFiles and routes its unreadable containers to the wrapper.
    void Adopt(const std::string& fileName, const std::shared_ptr<SaveFile>& file);
    // Refreshes the file's text without a new stamp, keeping a pending dirty mark.
    static void FlushUnstamped(SaveFile& file);
    static void LogNotInitialized();

    std::shared_ptr<ISaveWrapper> wrapper;
    Platform::ThreadPool& pool;
    CloudSaveManager cloudManager;
    std::optional<std::map<std::string, std::shared_ptr<SaveFile>>> loadedFiles;
    std::map<std::string, std::shared_ptr<FileLock>> fileLocks;
    std::set<std::string> pendingCloudSync;
    std::set<std::string> unsyncedFiles;
    std::set<std::string> reconciling;     // a reconciliation is in flight
    std::set<std::string> cloudAheadFiles; // newer in the cloud than in use: not uploaded in this run
    std::shared_ptr<SaveFile> defaultFile;
    std::string defaultFileName;
    bool initForced = false;
    bool isSaveLoaded = false;
    std::shared_ptr<WriteTracker> writes = std::make_shared<WriteTracker>();
    std::shared_ptr<int> alive = std::make_shared<int>(0); // cloud answers after destruction are dropped
};

template <class T> std::shared_ptr<T> SaveManager::GetSaveObject(const std::string& key)
{
    if (!isSaveLoaded || !defaultFile)
    {
        LogNotInitialized();
        return nullptr;
    }
    return defaultFile->GetSaveObject<T>(key);
}

template <class T>
std::shared_ptr<T> SaveManager::GetSaveObjectFromFile(const std::string& fileName,
                                                      const std::optional<std::string>& key)
{
    if (!isSaveLoaded)
    {
        LogNotInitialized();
        return nullptr;
    }
    auto file = GetFile(fileName);
    if (!file) return nullptr;
    return key ? file->GetSaveObject<T>(*key) : file->GetSaveObject<T>();
}

} // namespace Orchardine
