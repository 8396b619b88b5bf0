#pragma once

#include "core/audio/AudioSettings.h"
#include "core/startup/InitModule.h"

namespace Orchardine
{

// The start-up module of the audio controller. It reads the volumes from the save store (which
// must be loaded before it runs), registers the clips of the sounds folder and starts the music.
class AudioInitModule : public InitModule
{
public:
    static constexpr const char* MODULE_NAME = "Audio Controller";
    // Registration for the authoring tools' module list.
    static constexpr const char* REGISTRATION_PATH = "Audio Controller";
    static constexpr bool REGISTRATION_CORE = true;
    static constexpr int REGISTRATION_ORDER = 0;
    // The save key of the volumes.
    static constexpr const char* SAVE_KEY = "audio";

    // An empty sounds folder means the assets folder's "sounds".
    AudioSettings settings;

    std::string ModuleName() const override { return MODULE_NAME; }
    Platform::Routine InitAsync(Platform::GameObject& owner) override;
    void Unload() override;
};

} // namespace Orchardine
