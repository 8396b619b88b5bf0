#include "core/haptic/HapticInitModule.h"

#include "core/haptic/Haptic.h"
#include "core/save/SaveController.h"
#include "platform/core/Log.h"

namespace Orchardine
{

Platform::Routine HapticInitModule::InitAsync(Platform::GameObject& /*owner*/)
{
    std::shared_ptr<HapticSave> save;
    SimpleCallback saveRequired;
    if (SaveController::IsSaveLoaded())
    {
        // An unreadable record is reported and set aside by the store, which hands out a fresh one.
        save = SaveController::GetSaveObject<HapticSave>(SAVE_KEY);
        saveRequired = [] { SaveController::MarkAsSaveIsRequired(); };
    }
    else
        Platform::Log::Warning("[Haptic]: The save store is not loaded; the setting will not be kept.");
    Haptic::Init(nullptr, save, saveRequired);
    co_return;
}

void HapticInitModule::Unload()
{
    Haptic::Unload();
}

} // namespace Orchardine
