/*
 * Run wraps InitAsync in a second routine that calls back once the controller has been added,
 * configured and loaded, in that order.
 */
#include "core/save/SaveInitModule.h"

#include "core/save/SaveController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

#include <stdexcept>

namespace Orchardine
{
namespace
{
// Both arguments are taken by value, so the coroutine owns them after Run has returned.
Platform::Routine RunThenCall(Platform::Routine routine, SimpleCallback onComplete)
{
    co_await routine;
    if (onComplete) onComplete();
}
} // namespace

// The coroutine reads its settings through `this` and keeps `owner` by reference, so both must
// still exist when it starts.
Platform::Routine SaveInitModule::InitAsync(Platform::GameObject& owner)
{
    auto* controller = owner.AddComponent<SaveController>();
    SaveWrapperConfig config;
    config.WebGLPrefix = webGLPrefix;
    controller->Manager().Configure(config);
    co_await controller->Init(autoSaveDelay, namedFiles);
    Platform::Log::Info("[Save Controller]: SaveController fully initialized.");
}

Platform::RoutineHandle SaveInitModule::Run(Platform::GameObject& owner, SimpleCallback onComplete)
{
    Platform::Engine* engine = Platform::Engine::Current();
    if (!engine) throw std::logic_error("SaveInitModule::Run needs a running engine");
    return engine->Routines().Start(RunThenCall(InitAsync(owner), std::move(onComplete)));
}

} // namespace Orchardine
