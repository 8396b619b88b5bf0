#include "core/audio/AudioInitModule.h"

#include "core/audio/AudioController.h"
#include "core/save/SaveController.h"
#include "platform/core/Log.h"

namespace Orchardine
{

Platform::Routine AudioInitModule::InitAsync(Platform::GameObject& owner)
{
    std::shared_ptr<AudioSave> save;
    SimpleCallback saveRequired;
    if (SaveController::IsSaveLoaded())
    {
        // An unreadable record is reported and set aside by the store, which hands out a fresh one.
        save = SaveController::GetSaveObject<AudioSave>(SAVE_KEY);
        saveRequired = [] { SaveController::MarkAsSaveIsRequired(); };
    }
    else
        Platform::Log::Warning("[Audio Controller]: The save store is not loaded; volumes will not be kept.");

    AudioSettings effective = settings;
    if (effective.soundsFolder.empty()) effective.soundsFolder = AudioSettings::DefaultSoundsFolder();
    AudioController::Init(owner, effective, save, saveRequired);
    co_return;
}

void AudioInitModule::Unload()
{
    AudioController::Unload();
}

} // namespace Orchardine
