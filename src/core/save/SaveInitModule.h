#pragma once

#include "core/runtime/Callbacks.h"
#include "core/save/SaveField.h"
#include "core/startup/InitModule.h"
#include "platform/core/Routine.h"
#include "platform/core/RoutineScheduler.h"

#include <string>
#include <vector>

namespace Orchardine::Platform
{
class GameObject;
}

namespace Orchardine
{

// The start-up module of the save store, with its authored settings. It must run before every
// module that asks for save objects, and holds them back until the store is loaded.
class SaveInitModule : public InitModule
{
public:
    static constexpr const char* MODULE_NAME = "Save Controller";
    // Registration for the authoring tools' module list.
    static constexpr const char* REGISTRATION_PATH = "Save Controller";
    static constexpr bool REGISTRATION_CORE = true;
    static constexpr int REGISTRATION_ORDER = 900;

    // Seconds of game time between periodic saves; 0 or less turns them off.
    float autoSaveDelay = 30.0f;
    // The storage prefix of a browser build.
    std::string webGLPrefix = "gameName";
    // Extra files reconciled with the cloud at start-up besides the default file.
    std::vector<std::string> namedFiles;

    std::string ModuleName() const override { return MODULE_NAME; }

    // Adds a SaveController to `owner`, configures it and loads it; ends when the store is loaded
    // (at once without a cloud handler, after at most 15 seconds of real time with one).
    Platform::Routine InitAsync(Platform::GameObject& owner) override;
    // Starts InitAsync on the engine's scheduler and calls `onComplete` when it has ended.
    Platform::RoutineHandle Run(Platform::GameObject& owner, SimpleCallback onComplete);

    static constexpr auto Fields = SaveFieldList<SaveInitModule>(
        Field("autoSaveDelay", &SaveInitModule::autoSaveDelay),
        Field("webGLPrefix", &SaveInitModule::webGLPrefix), Field("namedFiles", &SaveInitModule::namedFiles));
};

} // namespace Orchardine
