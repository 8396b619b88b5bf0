/*
 * Forwards static calls to a SaveManager through one instance pointer, which Init sets and Detach
 * clears. Init starts the load, waits frame by frame until it completes or times out, then raises
 * OnSaveLoaded and starts the repeating save and upload routines. Without an instance the static
 * operations here do nothing, or return null or false.
 */
#include "core/save/SaveController.h"

#include "core/save/CloudSaveBehavior.h"
#include "core/save/DefaultSaveWrapper.h"
#include "core/save/GeneratedSaveKeyRegistration.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/WeakRef.h"

namespace Orchardine
{
using Platform::Log;

SaveController::SaveController() : SaveController(std::make_shared<DefaultSaveWrapper>()) {}

SaveController::SaveController(std::shared_ptr<ISaveWrapper> wrapper, Platform::ThreadPool* pool)
    : manager(std::make_unique<SaveManager>(std::move(wrapper), pool))
{
    // Runs in the constructor, so the type keys are entered before Init can load a file. For a
    // second store the call changes nothing.
    GeneratedSaveKeyRegistration::Register();
}

SaveController::~SaveController()
{
    Detach();
}

Platform::Event<>& SaveController::OnSaveLoaded()
{
    // Built on first use and shared by all stores, so listeners can be added before a store
    // exists.
    static Platform::Event<> event;
    return event;
}

void SaveController::LogNotInitialized()
{
    Log::Error("[Save Manager]: Not initialized.");
}

void SaveController::Detach()
{
    // An older store must not clear the pointer and listeners of the one that replaced it. This
    // test also makes the second call harmless when OnDestroy and the destructor both run.
    if (instance != this) return;
    instance = nullptr;
    OnSaveLoaded().Clear();
}

void SaveController::OnDestroy()
{
    Detach();
}

Platform::Routine SaveController::Init(float autoSaveDelay, std::vector<std::string> namedFiles)
{
    Platform::WeakRef<SaveController> self(this);
    // Set before loading starts, so static calls made meanwhile already reach this manager.
    instance = this;

    if (auto* behavior = GetGameObject().GetComponentInChildren<CloudSaveBehavior>(true))
        if (auto handler = behavior->GetConfiguredHandler())
        {
            manager->SetCloudHandler(std::move(handler));
            Log::Info("[Save Controller]: Cloud handler auto-discovered and configured");
        }

    manager->Init(DEFAULT_FILE_NAME, namedFiles, nullptr);

    double elapsed = 0;
    while (!manager->IsSaveLoaded())
    {
        // Tested before the frame's time is added: at 0.5 seconds a frame, the wait ends after 30
        // frames. A load that is complete at once skips the loop.
        if (elapsed >= INIT_TIMEOUT_SECONDS)
        {
            Log::Error("[Save Controller]: Init timed out after 15s. Falling back to local save.");
            manager->ForceCompleteInit();
            break;
        }
        elapsed += Platform::Time::UnscaledDeltaTime();
        co_await Platform::NextFrame();
        // The component may have been destroyed during the wait, and `manager` with it, so no
        // member may be used before this check.
        if (!self) co_return;
    }

    manager->SyncPendingToCloud();
    Log::Info("[Save Controller]: Save loaded.");
    OnSaveLoaded().Invoke();
    // A listener may have destroyed the store.
    if (!self) co_return;
    // A delay of zero or less turns off only the periodic save; the upload routine still starts.
    if (autoSaveDelay > 0) StartRoutine(AutoSaveRoutine(autoSaveDelay));
    StartRoutine(CloudSyncRoutine());
}

Platform::Routine SaveController::AutoSaveRoutine(float delay)
{
    while (true)
    {
        co_await Platform::WaitForSeconds(delay);
        manager->Save(false, true);
    }
}

Platform::Routine SaveController::CloudSyncRoutine()
{
    while (true)
    {
        // Waits first because Init has just asked for an upload, so the next one comes 300 seconds
        // later.
        co_await Platform::WaitForSeconds(CLOUD_SYNC_INTERVAL);
        manager->SyncPendingToCloud();
    }
}

void SaveController::SaveAndUpload()
{
    manager->Save(false, true);
    manager->SyncPendingToCloud();
}

void SaveController::OnApplicationPause(bool paused)
{
    if (paused) SaveAndUpload();
}

void SaveController::OnApplicationFocus(bool focused)
{
    if (!focused) SaveAndUpload();
}

void SaveController::MarkAsSaveIsRequired()
{
    if (instance) instance->manager->MarkAllAsDirty();
}

void SaveController::Save(bool forceSave, bool useThreads)
{
    if (instance) instance->manager->Save(forceSave, useThreads);
}

void SaveController::SyncToCloud()
{
    if (instance) instance->manager->SyncPendingToCloud();
}

std::shared_ptr<SaveFile> SaveController::GetFile(const std::string& fileName)
{
    return instance ? instance->manager->GetFile(fileName) : nullptr;
}

void SaveController::DeleteFile(const std::string& fileName)
{
    if (instance) instance->manager->DeleteFile(fileName);
}

void SaveController::DeleteSaveFile()
{
    if (instance) instance->manager->DeleteDefaultFile();
}

std::shared_ptr<SaveFile> SaveController::GetSaveFileCopy()
{
    return instance ? instance->manager->GetDefaultFileCopy() : nullptr;
}

void SaveController::SaveCustom(SaveFile& saveFile, const std::optional<std::string>& fileName)
{
    if (instance) instance->manager->SaveCustom(saveFile, fileName);
}

bool SaveController::PresetsSave(const std::string& presetPath)
{
    return instance && instance->manager->PresetsSave(presetPath);
}

void SaveController::Info()
{
    if (instance) instance->manager->Info();
}

} // namespace Orchardine
