/*
 * Initialises the software kits, queues their consent tasks with the loading screen and starts the
 * kits once those tasks are finished. The tasks are activated by the loading routine, while a
 * routine here checks them once a frame.
 */
#include "core/startup/SDKInitializer.h"

#include "core/startup/GameLoading.h"
#include "core/startup/ISDKTaskBehavior.h"
#include "core/startup/LoadingTask.h"
#include "core/startup/SDKBehavior.h"
#include "platform/core/GameObject.h"

namespace Orchardine
{

void SDKInitializer::Init()
{
    isCompleted = false;
    behaviors = GetGameObject().GetComponents<SDKBehavior>();
    tasksBehaviors = GetGameObject().GetComponents<ISDKTaskBehavior>();
    for (SDKBehavior* behavior : behaviors)
        behavior->Init();
    for (ISDKTaskBehavior* taskBehavior : tasksBehaviors)
    {
        // Init comes before Task(), because a behavior may create its task there; AddTask ignores
        // null.
        taskBehavior->Init(*this);
        GameLoading::AddTask(taskBehavior->Task());
    }
    StartRoutine(WaitForTasks());
}

Platform::Routine SDKInitializer::WaitForTasks()
{
    for (;;)
    {
        co_await Platform::NextFrame();
        bool allFinished = true;
        // A behavior without a task does not hold the kits back.
        for (ISDKTaskBehavior* taskBehavior : tasksBehaviors)
            if (LoadingTask* task = taskBehavior->Task(); task && !task->IsFinished()) allFinished = false;
        if (allFinished) break;
    }
    OnTasksCompleted();
}

void SDKInitializer::OnTasksCompleted()
{
    if (isCompleted) return;
    isCompleted = true;
    for (SDKBehavior* behavior : behaviors)
        behavior->OnUserConsentReceived();
}

} // namespace Orchardine
