/*
 * Runs start-up as one chain of routines: Awake starts Bootstrap, which initialises the start-up
 * object and then awaits LoadingRoutine. The stages there run strictly in order, and each can hold
 * the screen for many frames. The task queue, the message and the ready flag are static, so other
 * code can reach them without the object, and OnDestroy drops the queue and the flags. The end
 * comes through OnLoadingFinished, which tells the listeners and then destroys the screen.
 */
#include "core/startup/GameLoading.h"

#include "core/startup/ILoadingGraphics.h"
#include "core/startup/ILoadingStep.h"
#include "core/startup/Initializer.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace Orchardine
{
using Platform::Log;

Platform::Event<> GameLoading::OnLoadingCompleted;
// -1 stands for the scene that follows the active one in build order.
int GameLoading::LoadingSceneBuildIndex = -1;

void GameLoading::Awake()
{
    gameLoading = this;
    isActive = true;
    // The screen has to survive the scene load it waits for; an object with a parent is left as it
    // is.
    if (!GetTransform().Parent()) Platform::GameObject::DontDestroyOnLoad(&GetGameObject());
    loadingGraphics = GetGameObject().GetComponentInChildren<ILoadingGraphics>(true);
    if (loadingGraphics)
        loadingGraphics->Init(*this);
    else
        Log::Warning("[GameLoading]: No ILoadingGraphics found in children — loading UI will not work.");
    StartRoutine(Bootstrap());
}

void GameLoading::OnDestroy()
{
    // The shared pointer is cleared only if it still points here, so a newer screen keeps its
    // place.
    if (gameLoading == this) gameLoading = nullptr;
    isActive = false;
    isReadyToHide = false;
    // The queue is static and does not own its tasks, so pointers left in it would reach the next
    // loading screen.
    loadingTasks.clear();
    loadingOperation.reset();
    OnLoadingCompleted.Clear();
}

void GameLoading::AddTask(LoadingTask* task)
{
    if (task) loadingTasks.push_back(task);
}

void GameLoading::RetryConnection()
{
    if (gameLoading) gameLoading->retryRequested = true;
}

void GameLoading::ShowState(float progress, const std::string& message)
{
    if (loadingGraphics) loadingGraphics->SetLoadingState(progress, message);
}

void GameLoading::OnLoadingFinished()
{
    if (isActive)
    {
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%.2f", Platform::Time::RealtimeSinceStartup());
        Log::Info(std::string("[Loading]: finished ") + seconds + " s after start");
    }
    isActive = false;
    // Listeners are told before the object is destroyed, because OnDestroy clears the event.
    OnLoadingCompleted.Invoke();
    if (gameLoading) Platform::GameObject::Destroy(&gameLoading->GetGameObject());
}

Platform::Routine GameLoading::Bootstrap()
{
    co_await Platform::NextFrame();
    co_await Platform::WaitForEndOfFrame();
    // Init must come before LoadingRoutine: it runs the pre-initialisers and gathers the consent
    // providers that later stages may look up.
    if (Initializer* init = initializer.Get()) init->Init();
    co_await LoadingRoutine();
}

Platform::Routine GameLoading::LoadingRoutine()
{
    Initializer* init = initializer.Get();
    Platform::Engine& engine = *Platform::Engine::Current();

    // 1. Blocking loading steps, each repeated on retry until it succeeds.
    std::vector<ILoadingStep*> steps;
    if (init) steps = init->GetGameObject().GetComponents<ILoadingStep>();
    for (size_t i = 0; i < steps.size(); ++i)
    {
        ILoadingStep* step = steps[i];
        for (;;)
        {
            if (loadingGraphics) loadingGraphics->HideErrorMessage();
            // The steps share the first tenth of the bar: with four steps, the second one (i = 1)
            // shows 1 / 4 * 0.1 = 0.025.
            ShowState(static_cast<float>(i) / static_cast<float>(steps.size()) * 0.1f,
                      step->LoadingMessage());
            bool finished = false, succeeded = false;
            co_await step->Execute(*init,
                                   [&](bool result)
                                   {
                                       // The first answer counts; a later one cannot turn a
                                       // failure into a success.
                                       if (finished) return;
                                       finished = true;
                                       succeeded = result;
                                   });
            // The step's routine may end before its answer arrives, so the answer is awaited
            // separately.
            if (!finished) co_await Platform::WaitUntil([&] { return finished; });
            if (succeeded) break;
            if (loadingGraphics) loadingGraphics->ShowErrorMessage(step->ErrorMessage());
            // A retry asked for before the error was shown is dropped, so the wait needs a new
            // request.
            retryRequested = false;
            co_await Platform::WaitUntil([this] { return retryRequested; });
        }
    }

    // 2. Init modules, on the start-up object so that their routines outlive this screen.
    ShowState(0.1f, "Loading..");
    if (init)
    {
        Platform::RoutineHandle modules = init->StartRoutine(init->InitModulesAsync());
        // Modules that finish inside StartRoutine cost no extra wait.
        if (engine.Routines().IsRunning(modules))
            co_await Platform::WaitUntil([&engine, modules]
                                         { return !engine.Routines().IsRunning(modules); });
    }
    else
    {
        Log::Error("[Initializer]: InitSettings is not assigned — modules will not be initialized.");
    }

    // 3. Software kits; their consent tasks join the loading tasks.
    if (init) init->InitSDKs();

    // 4. Loading tasks, one after another, including tasks added meanwhile.
    for (size_t i = 0; i < loadingTasks.size();)
    {
        // Read by index on each pass, since AddTask may grow the vector during a wait and move its
        // storage.
        LoadingTask* task = loadingTasks[i];
        // A waiting task is met again every frame, and this test keeps it from being activated
        // twice.
        if (!task->IsActive()) task->Activate();
        if (task->IsFinished())
        {
            // The next task follows in the same frame, so a task that completes at activation adds
            // no delay.
            ++i;
            continue;
        }
        co_await Platform::NextFrame();
    }

    // 5.
    co_await Platform::WaitFrames(3);

    // 6. The game scene; the screen's fade-out runs inside the minimum, which counts from the start
    // of the process.
    double now = Platform::Time::RealtimeSinceStartup();
    // Read this late, so that modules and tasks can still choose the scene.
    int sceneIndex = LoadingSceneBuildIndex;
    if (sceneIndex == -1) sceneIndex = engine.Scenes().ActiveScene().BuildIndex() + 1;
    if (!engine.Scenes().IsRegistered(sceneIndex))
    {
        Log::Error("[Loading]: First scene is missing!");
        co_return; // nothing to load; the screen stays with its last message
    }
    const float hide = loadingGraphics ? std::max(0.0f, loadingGraphics->HideDuration()) : 0.0f;
    // With a fade of 0.5 s the load may end from 2.0 - 0.5 = 1.5 s on. If start-up has already
    // taken 3 s, the limit is now and adds no wait.
    double earliestFinish = std::max(now, double(MINIMUM_LOADING_TIME - hide));
    loadingOperation = engine.Scenes().LoadSceneAsync(sceneIndex);
    // This copy keeps the operation alive for the loop below even if the static pointer is reset.
    std::shared_ptr<Platform::AsyncOperation> operation = loadingOperation;
    co_await Platform::NextFrame();

    // 7.
    loadingMessage = "Loading..";
    while (!operation->IsDone() || Platform::Time::RealtimeSinceStartup() < earliestFinish)
    {
        // The scene load fills the bar from 0.2 to 0.9, so half-way shows 0.2 + 0.7 * 0.5 = 0.55.
        // The message is read again each frame, so SetLoadingMessage takes effect during the load.
        ShowState(0.2f + 0.7f * std::clamp(operation->Progress(), 0.0f, 1.0f), loadingMessage);
        co_await Platform::NextFrame();
    }

    // 8, 9.
    ShowState(1.0f, "Completed");
    if (useManualControl)
    {
        // Unscaled time keeps the warning on schedule when the game's time scale is zero. The
        // error is logged once and the wait goes on.
        double warnAt = Platform::Time::UnscaledTime() + MANUAL_MODE_WARNING_SECONDS;
        bool warned = false;
        // MarkAsReadyToHide may have been called earlier in start-up, and then there is no wait.
        while (!isReadyToHide)
        {
            if (!warned && Platform::Time::UnscaledTime() >= warnAt)
            {
                warned = true;
                Log::Error(
                    "[Loading]: Seems like you forget to call MarkAsReadyToHide method to finish the loading "
                    "process.");
            }
            co_await Platform::NextFrame();
        }
    }

    // 10. The graphics fade out and then report back; without graphics the screen ends now.
    if (loadingGraphics)
        loadingGraphics->OnLoadingFinished();
    else
        OnLoadingFinished();
}

} // namespace Orchardine
