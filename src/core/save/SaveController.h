#pragma once

#include "core/save/ISaveWrapper.h"
#include "core/save/SaveFile.h"
#include "core/save/SaveManager.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Routine.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Orchardine::Platform
{
class ThreadPool;
}

namespace Orchardine
{

// The save store, a component of the start-up object reached through static operations.
//
// A module asks for its save object once, after the store is loaded, and keeps it:
//
//     levelSave = SaveController::GetSaveObject<LevelSave>("level");
//     ...
//     levelSave->MaxReachedLevelIndex = next;
//     SaveController::MarkAsSaveIsRequired();
//
// Files are written only when marked and at the saving moments: Save() from the game flow, the
// application losing focus or being paused, and every `autoSaveDelay` seconds. The same key must
// always be asked for with the same type. All operations run on the main thread; without a live
// store they log or do nothing.
class SaveController final : public Platform::Component
{
public:
    static constexpr const char* DEFAULT_FILE_NAME = "save";
    static constexpr double INIT_TIMEOUT_SECONDS = 15.0;
    static constexpr double CLOUD_SYNC_INTERVAL = 300.0;

    // A store of files in the persistent data folder, written on the shared thread pool.
    SaveController();
    // A store with another back end and pool (the pool must outlive the store).
    explicit SaveController(std::shared_ptr<ISaveWrapper> wrapper, Platform::ThreadPool* pool = nullptr);
    ~SaveController() override;

    static SaveController* Instance() { return instance; }
    static bool IsSaveLoaded() { return instance && instance->manager->IsSaveLoaded(); }
    // Raised once, when the store is loaded.
    static Platform::Event<>& OnSaveLoaded();
    SaveManager& Manager() { return *manager; }

    // Loads the store: installs a cloud handler found under this object, loads the default file,
    // waits for the cloud at most INIT_TIMEOUT_SECONDS of real time, uploads pending files, raises
    // OnSaveLoaded and starts the periodic save (when `autoSaveDelay` > 0) and upload.
    Platform::Routine Init(float autoSaveDelay, std::vector<std::string> namedFiles);

    template <class T> static std::shared_ptr<T> GetSaveObject(const std::string& key)
    {
        if (!instance) return NotInitialized<T>();
        return instance->manager->GetSaveObject<T>(key);
    }
    template <class T> static std::shared_ptr<T> GetSaveObject()
    {
        if (!instance) return NotInitialized<T>();
        return instance->manager->GetSaveObject<T>();
    }
    // The object in the named file (loaded on first use); with no key, under the type's key.
    template <class T>
    static std::shared_ptr<T> GetSaveObjectFromFile(const std::string& fileName,
                                                    const std::optional<std::string>& key = {})
    {
        if (!instance) return nullptr;
        return instance->manager->GetSaveObjectFromFile<T>(fileName, key);
    }

    static void MarkAsSaveIsRequired();
    static void Save(bool forceSave = false, bool useThreads = true);
    static void SyncToCloud();
    static std::shared_ptr<SaveFile> GetFile(const std::string& fileName);
    static void DeleteFile(const std::string& fileName);
    static void DeleteSaveFile();
    static std::shared_ptr<SaveFile> GetSaveFileCopy();
    static void SaveCustom(SaveFile& saveFile, const std::optional<std::string>& fileName = {});
    static bool PresetsSave(const std::string& presetPath);
    static void Info();

protected:
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;

private:
    template <class T> static std::shared_ptr<T> NotInitialized()
    {
        LogNotInitialized();
        return nullptr;
    }
    static void LogNotInitialized();
    void SaveAndUpload();
    void Detach();
    Platform::Routine AutoSaveRoutine(float delay);
    Platform::Routine CloudSyncRoutine();

    std::unique_ptr<SaveManager> manager;
    static inline SaveController* instance = nullptr;
};

} // namespace Orchardine
