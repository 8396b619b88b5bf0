#pragma once

#include "core/startup/LoadingTask.h"
#include "platform/core/AsyncOperation.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/WeakRef.h"

#include <memory>
#include <string>
#include <vector>

namespace Orchardine
{

class ILoadingGraphics;
class ILoadingStep;
class Initializer;

// Drives start-up from the loading screen: loading steps (with retry), init modules, software kits,
// loading tasks, then the game-scene load. The screen is up for at least MINIMUM_LOADING_TIME
// seconds from the start of the process, its fade-out included, and, in manual mode, until
// MarkAsReadyToHide().
class GameLoading : public Platform::Component
{
public:
    static constexpr float MINIMUM_LOADING_TIME = 2.0f;
    static constexpr float MANUAL_MODE_WARNING_SECONDS = 10.0f;

    Platform::WeakRef<Initializer> initializer;
    bool useManualControl = false;

    static bool IsActive() { return isActive; }
    static Platform::Event<> OnLoadingCompleted;
    static int LoadingSceneBuildIndex;

    static void MarkAsReadyToHide() { isReadyToHide = true; }
    static void AddTask(LoadingTask* task);
    static void SetLoadingMessage(std::string message) { loadingMessage = std::move(message); }
    static void RetryConnection();
    // Called by the loading graphics when their fade-out has ended.
    static void OnLoadingFinished();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Platform::Routine Bootstrap();
    Platform::Routine LoadingRoutine();
    void ShowState(float progress, const std::string& message);

    static inline GameLoading* gameLoading = nullptr;
    static inline bool isActive = false;
    static inline bool isReadyToHide = false;
    static inline std::string loadingMessage;
    static inline std::vector<LoadingTask*> loadingTasks;
    static inline std::shared_ptr<Platform::AsyncOperation> loadingOperation;

    ILoadingGraphics* loadingGraphics = nullptr;
    bool retryRequested = false;
};

} // namespace Orchardine
