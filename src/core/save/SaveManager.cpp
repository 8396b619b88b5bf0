/*
 * Loads save files through the wrapper, settles the start-up ones against the cloud, and carries
 * changes back to disk and cloud. Init comes first: it creates the map of loaded files, then a
 * chain of callbacks handles the default file, the named files, and finally the loaded mark. Later
 * changes go through Save to WriteFile, which serialises on the calling thread, writes under a
 * per-file lock and queues an upload for SyncPendingToCloud to send. A file without a successful
 * cloud answer stays in unsyncedFiles and is held back from upload until a later reconciliation
 * succeeds.
 */
#include "core/save/SaveManager.h"

#include "core/save/SaveJson.h"
#include "platform/core/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/ThreadPool.h"

#include <atomic>
#include <filesystem>

namespace Orchardine
{
using Platform::Log;

SaveManager::SaveManager(std::shared_ptr<ISaveWrapper> wrapper, Platform::ThreadPool* pool)
    : wrapper(std::move(wrapper)), pool(pool ? *pool : Platform::ThreadPool::Shared())
{
}

// Queued writes hold their own references to the wrapper, lock and tracker; waiting here makes
// sure none is still in the queue once the manager is gone.
SaveManager::~SaveManager()
{
    WaitForWrites();
}

void SaveManager::LogNotInitialized()
{
    Log::Error("[Save Manager]: Not initialized.");
}

// Has to run again whenever another SaveFile object takes over a name: the handler is bound to one
// object, and the map entry must follow it.
void SaveManager::Adopt(const std::string& fileName, const std::shared_ptr<SaveFile>& file)
{
    // The handler belongs to the file, so a strong reference to that file would form a cycle and
    // keep it alive.
    std::weak_ptr<ISaveWrapper> weakWrapper = wrapper;
    std::weak_ptr<SaveFile> weakFile = file;
    file->SetUnreadableHandler(
        [weakWrapper, weakFile, fileName](const SaveFileContainer& container, const std::string&,
                                          const std::string&)
        {
            auto target = weakWrapper.lock();
            auto owner = weakFile.lock();
            if (!target || !owner) return;
            // The side file is itself a save file holding the one container, so it can be put back.
            SaveFile aside;
            // Serialising an empty file supplies the layout; the container, stamp and count are
            // then put in from the real owner.
            SaveJson::Json json = SaveJson::ToJsonValue(aside);
            json["containers"] = SaveJson::Json::array({SaveJson::ToJsonValue(container)});
            json["lastSavedUnix"] = owner->LastSavedUnix();
            json["saveCount"] = owner->SaveCount();
            std::string where = target->KeepUnreadable(fileName, SaveJson::Dump(json));
            if (!where.empty())
                Log::Warning("[Save Manager]: The unreadable text of '" + container.Key() + "' is kept in '" +
                             where + "'.");
        });
    (*loadedFiles)[fileName] = file;
}

void SaveManager::Init(const std::string& fileName, const std::vector<std::string>& namedFiles,
                       SimpleCallback onComplete)
{
    defaultFileName = fileName;
    // Starts with an empty map, so files loaded by an earlier Init are dropped and write numbering
    // begins again with fresh locks.
    loadedFiles.emplace();
    fileLocks.clear();
    wrapper->Init();

    defaultFile = wrapper->Load(fileName);
    // Adopted before the cloud is asked, so the local file is already usable if ForceCompleteInit
    // runs while the answer is outstanding.
    Adopt(fileName, defaultFile);

    Reconcile(fileName, defaultFile,
              [this, namedFiles, onComplete](const CloudSyncResult& result)
              { OnDefaultFileSynced(result, namedFiles, onComplete); });
}

void SaveManager::Reconcile(const std::string& fileName, std::shared_ptr<SaveFile> file,
                            CloudSaveManager::SyncCallback onResult)
{
    // Both marks are set before the request; set afterwards, they would undo the work of an answer
    // that arrives within the call.
    unsyncedFiles.insert(fileName);
    reconciling.insert(fileName);
    std::weak_ptr<int> token = alive;
    cloudManager.SyncFromCloud(fileName, std::move(file),
                               [this, token, fileName, onResult](const CloudSyncResult& result)
                               {
                                   // `alive` dies with the manager, so this test must come before
                                   // the first use of a member.
                                   if (token.expired()) return;
                                   reconciling.erase(fileName);
                                   onResult(result);
                               });
}

// Success without a resolved save does not count: the name stays unsynced and WriteFile keeps it
// out of the upload queue.
void SaveManager::Settle(const std::string& fileName, const CloudSyncResult& result)
{
    if (result.success && result.resolvedSave) unsyncedFiles.erase(fileName);
}

void SaveManager::OnDefaultFileSynced(const CloudSyncResult& result, std::vector<std::string> namedFiles,
                                      SimpleCallback onComplete)
{
    // Returning before Settle leaves the name in unsyncedFiles, so a later SyncPendingToCloud
    // reconciles it again.
    if (initForced)
    {
        Log::Info("[Save Manager]: Cloud sync completed after init timeout — result discarded to avoid "
                  "overwriting in-use data.");
        return;
    }
    Settle(defaultFileName, result);
    if (result.success && result.resolvedSave)
    {
        defaultFile = result.resolvedSave;
        switch (result.resolution)
        {
        case CloudConflictResolution::NoConflict:
            pendingCloudSync.insert(defaultFileName);
            break;
        case CloudConflictResolution::LocalPreferred:
            Log::Info("[Save Manager]: Kept local save (local was newer)");
            pendingCloudSync.insert(defaultFileName);
            break;
        case CloudConflictResolution::CloudPreferred:
            Log::Info("[Save Manager]: Loaded cloud save (cloud was newer)");
            // The cloud version becomes the local one at once: its text is refreshed without a new
            // stamp and written directly. No upload is queued, since the cloud already holds this
            // version.
            defaultFile->Flush(false);
            WriteRawLocked(defaultFileName, SaveJson::ToJson(*defaultFile));
            break;
        default:
            break;
        }
    }
    else
        Log::Info("[Save Manager]: Cloud sync skipped or failed, using local");

    // Keeps the map entry and `defaultFile` on the same object. Save walks the map while
    // GetSaveObject reads `defaultFile`, so two different objects would lose changes.
    Adopt(defaultFileName, defaultFile);
    ReconcileNamedFiles(namedFiles,
                        [this, onComplete]
                        {
                            // Set before the callback, so that `onComplete` can already ask for
                            // save objects.
                            isSaveLoaded = true;
                            if (onComplete) onComplete();
                        });
}

void SaveManager::ReconcileNamedFiles(const std::vector<std::string>& namedFiles, SimpleCallback onComplete)
{
    // Without a cloud the named files are not loaded here; GetFile loads each on first use.
    if (namedFiles.empty() || !cloudManager.IsConfigured())
    {
        onComplete();
        return;
    }
    // The full count is set before the first request, so an early answer cannot complete the
    // start-up too soon. With three files fetch_sub returns 3, 2 and 1, and the answer that gets 1
    // completes. The counter is shared because the callbacks can outlive this function.
    auto outstanding = std::make_shared<std::atomic<int>>(static_cast<int>(namedFiles.size()));
    for (const std::string& name : namedFiles)
    {
        auto local = wrapper->Load(name);
        Reconcile(name, local,
                  [this, name, local, outstanding, onComplete](const CloudSyncResult& result)
                  {
                      OnNamedFileSynced(name, local, result);
                      // After a forced completion the store is already loaded.
                      if (outstanding->fetch_sub(1) == 1 && !initForced) onComplete();
                  });
    }
}

void SaveManager::OnNamedFileSynced(const std::string& name, std::shared_ptr<SaveFile> local,
                                    const CloudSyncResult& result)
{
    if (initForced)
    {
        // Modules may already hold objects of this file; a late answer must not replace it.
        Log::Info("[Save Manager]: Cloud sync for '" + name +
                  "' completed after init timeout — result discarded to avoid overwriting in-use data.");
        return;
    }
    Settle(name, result);
    std::shared_ptr<SaveFile> chosen = local;
    if (result.success && result.resolvedSave)
    {
        chosen = result.resolvedSave;
        switch (result.resolution)
        {
        case CloudConflictResolution::NoConflict:
            pendingCloudSync.insert(name);
            break;
        case CloudConflictResolution::LocalPreferred:
            Log::Info("[Save Manager]: Kept local save for '" + name + "' (local was newer)");
            pendingCloudSync.insert(name);
            break;
        case CloudConflictResolution::CloudPreferred:
            Log::Info("[Save Manager]: Loaded cloud save for '" + name + "' (cloud was newer)");
            chosen->Flush(false);
            WriteRawLocked(name, SaveJson::ToJson(*chosen));
            break;
        default:
            break;
        }
    }
    else
        Log::Info("[Save Manager]: Cloud sync skipped or failed for '" + name + "', using local");
    Adopt(name, chosen);
}

// Does nothing once the store is loaded, so `initForced` is set only when start-up was still
// waiting. That flag is what makes the start-up callbacks discard late answers.
void SaveManager::ForceCompleteInit()
{
    if (isSaveLoaded) return;
    initForced = true;
    isSaveLoaded = true;
    Log::Warning("[Save Manager]: Init forcibly completed — cloud sync may not have finished.");
}

void SaveManager::MarkAllAsDirty()
{
    if (!loadedFiles) return;
    for (auto& [name, file] : *loadedFiles)
        file->MarkAsDirty();
}

// One object is kept per name, so callers share their changes, and Save reaches the file because
// it is in the map.
std::shared_ptr<SaveFile> SaveManager::GetFile(const std::string& fileName)
{
    if (!loadedFiles)
    {
        LogNotInitialized();
        return nullptr;
    }
    if (auto it = loadedFiles->find(fileName); it != loadedFiles->end()) return it->second;
    auto file = wrapper->Load(fileName);
    Adopt(fileName, file);
    return file;
}

void SaveManager::Save(bool forceSave, bool useThreads)
{
    if (!loadedFiles) return;
    for (auto& [name, file] : *loadedFiles)
        if (forceSave || file->IsDirty()) WriteFile(name, *file, useThreads);
}

void SaveManager::WriteFile(const std::string& fileName, SaveFile& file, bool useThreads)
{
    // The file is flushed before its text is taken. The write then owns a finished string, so the
    // main thread may go on changing the file while the write waits.
    file.Flush(true);
    std::string json = SaveJson::ToJson(file);

    if (useThreads && wrapper->UseThreads())
    {
        std::shared_ptr<FileLock> lock = GetFileLock(fileName);
        // Numbers are handed out in call order, whatever order the pool runs the tasks in.
        std::uint64_t sequence = ++lock->queued;
        {
            std::lock_guard guard(writes->mutex);
            // Counted before the task is queued; otherwise WaitForWrites could see zero with a
            // write still to come.
            ++writes->pending;
        }
        // The task captures shared pointers and copies but not `this`, so it touches no member of
        // the manager.
        pool.Enqueue(
            [target = wrapper, lock, sequence, fileName, json = std::move(json), tracker = writes]
            {
                {
                    std::lock_guard guard(lock->mutex);
                    // A newer version of this file was written while this one waited in the queue.
                    if (sequence > lock->written)
                    {
                        // If writes 4 and 5 are queued and 5 runs first, `written` becomes 5;
                        // write 4 then fails the test and its older text is dropped.
                        lock->written = sequence;
                        if (target->SaveRaw(fileName, json))
                            Log::Info("[Save Manager]: Saved '" + fileName + "'.");
                    }
                }
                // The count goes down for a skipped or failed write too, or WaitForWrites would
                // block for ever.
                std::lock_guard guard(tracker->mutex);
                if (--tracker->pending == 0) tracker->done.notify_all();
            });
    }
    else if (WriteRawLocked(fileName, json))
        Log::Info("[Save Manager]: Saved '" + fileName + "'.");

    // The name is only queued here, so several saves between two sync moments lead to one upload
    // of the latest state.
    if (cloudManager.IsConfigured() && !unsyncedFiles.count(fileName) && !cloudAheadFiles.count(fileName))
        pendingCloudSync.insert(fileName);
}

// Shared ownership lets a queued task keep its lock after the map entry is removed.
std::shared_ptr<SaveManager::FileLock> SaveManager::GetFileLock(const std::string& fileName)
{
    auto& lock = fileLocks[fileName];
    if (!lock) lock = std::make_shared<FileLock>();
    return lock;
}

// Waits for a write of this file already in progress. Its number is the newest handed out, so it
// needs no comparison, and older writes still in the queue will skip themselves.
bool SaveManager::WriteRawLocked(const std::string& fileName, const std::string& json)
{
    std::shared_ptr<FileLock> lock = GetFileLock(fileName);
    std::uint64_t sequence = ++lock->queued;
    std::lock_guard guard(lock->mutex);
    lock->written = sequence;
    return wrapper->SaveRaw(fileName, json);
}

// Returns at once when nothing is pending. A queued write must not call this: it is itself counted
// and would wait for its own end.
void SaveManager::WaitForWrites()
{
    std::unique_lock guard(writes->mutex);
    writes->done.wait(guard, [this] { return writes->pending == 0; });
}

void SaveManager::SyncPendingToCloud()
{
    if (!loadedFiles) return;
    // Walks a copy, because an answer arriving during the call can erase names from the set. Names
    // in `reconciling` are passed over, so a file has one request in flight at a time.
    if (cloudManager.IsConfigured())
        for (const std::string& name : std::set<std::string>(unsyncedFiles))
            if (!reconciling.count(name) && loadedFiles->count(name)) ReconcileAgain(name);
    if (pendingCloudSync.empty()) return;
    std::set<std::string> pending;
    // Taking the whole set first lets a failed upload put its name back without disturbing the
    // loop or being retried in it.
    pending.swap(pendingCloudSync);
    std::weak_ptr<int> token = alive;
    for (const std::string& name : pending)
    {
        auto it = loadedFiles->find(name);
        if (it == loadedFiles->end()) continue;
        cloudManager.SyncToCloud(name, it->second,
                                 [this, token, name](bool success)
                                 {
                                     if (!success && !token.expired()) pendingCloudSync.insert(name);
                                 });
    }
}

void SaveManager::ReconcileAgain(const std::string& fileName)
{
    Reconcile(fileName, loadedFiles->at(fileName),
              [this, fileName](const CloudSyncResult& result)
              {
                  // The second test drops an answer for a file that DeleteFile has forgotten in
                  // the meantime.
                  if (!result.success || !unsyncedFiles.count(fileName)) return; // tried again later
                  unsyncedFiles.erase(fileName);
                  if (result.resolution == CloudConflictResolution::CloudPreferred)
                  {
                      // The file in use cannot be swapped under the modules holding its objects.
                      cloudAheadFiles.insert(fileName);
                      Log::Warning("[Save Manager]: The cloud copy of '" + fileName +
                                   "' is newer than the one in use; it is not overwritten and loads at the "
                                   "next start.");
                      return;
                  }
                  Log::Info("[Save Manager]: Cloud sync of '" + fileName +
                            "' succeeded; its uploads resume.");
                  // Writes made while the file was unsynced were not queued, so the upload is
                  // queued here. The name has already left unsyncedFiles, so the nested call does
                  // not reconcile it again.
                  pendingCloudSync.insert(fileName);
                  SyncPendingToCloud();
              });
}

void SaveManager::DeleteFile(const std::string& fileName)
{
    // A queued write must not bring the file back after it is deleted.
    WaitForWrites();
    if (loadedFiles) loadedFiles->erase(fileName);
    // A new file of this name starts again at write 1, which is sound only because no older write
    // is left in the queue.
    fileLocks.erase(fileName);
    pendingCloudSync.erase(fileName);
    unsyncedFiles.erase(fileName);
    // The cloud copy is deleted as well, so a file created later under this name may upload again.
    cloudAheadFiles.erase(fileName);
    wrapper->Delete(fileName);
    if (cloudManager.IsConfigured()) cloudManager.DeleteCloud(fileName, nullptr);
}

void SaveManager::FlushUnstamped(SaveFile& file)
{
    bool wasDirty = file.IsDirty();
    file.Flush(false);
    // The refreshed text is not on disk yet, so the file still needs its next write.
    if (wasDirty) file.MarkAsDirty();
}

bool SaveManager::PresetsSave(const std::string& presetPath)
{
    if (!defaultFile)
    {
        LogNotInitialized();
        return false;
    }
    FlushUnstamped(*defaultFile);
    std::filesystem::path path(presetPath);
    std::error_code ec;
    // The error code keeps this from throwing; success is judged by the write below.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    auto written = Platform::AtomicFile::Write(path, SaveJson::ToJson(*defaultFile));
    if (!written.ok)
    {
        Log::Error("[Save Manager]: Failed to write the preset '" + presetPath + "': " + written.error);
        return false;
    }
    return true;
}

// A dirty file is newer than the disk, so it is copied by a round trip through its text. One that
// is not dirty is loaded from disk, after queued writes have ended so that the load does not find
// an older text.
std::shared_ptr<SaveFile> SaveManager::GetDefaultFileCopy()
{
    if (!defaultFile)
    {
        LogNotInitialized();
        return nullptr;
    }
    if (defaultFile->IsDirty())
    {
        FlushUnstamped(*defaultFile);
        auto copy =
            std::shared_ptr<SaveFile>(SaveJson::FromJson<SaveFile>(SaveJson::ToJson(*defaultFile)).release());
        copy->Init();
        return copy;
    }
    WaitForWrites();
    return wrapper->Load(defaultFileName);
}

void SaveManager::SaveCustom(SaveFile& saveFile, const std::optional<std::string>& fileName)
{
    // The default name is empty until Init sets it, which the next test catches. This path
    // bypasses WriteFile, so it queues no upload.
    const std::string name = fileName.value_or(defaultFileName);
    if (name.empty())
    {
        LogNotInitialized();
        return;
    }
    FlushUnstamped(saveFile);
    WriteRawLocked(name, SaveJson::ToJson(saveFile));
}

void SaveManager::Info()
{
    if (defaultFile) defaultFile->Info();
}

} // namespace Orchardine
