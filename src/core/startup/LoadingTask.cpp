/*
 * Starts a task and records one final result; an exception at activation becomes Failed, so the
 * loading queue can move on.
 */
#include "core/startup/LoadingTask.h"

#include "platform/core/Log.h"

#include <exception>

namespace Orchardine
{

void LoadingTask::Activate()
{
    isActive = true;
    try
    {
        OnTaskActivated();
    }
    catch (const std::exception& error)
    {
        Platform::Log::Error(std::string("[Loading]: Task failed at activation: ") + error.what());
        CompleteTask(CompleteStatus::Failed);
    }
}

void LoadingTask::CompleteTask(CompleteStatus result)
{
    if (isFinished) return;
    // Status and flag are set before listeners run, so they see the final result.
    status = result;
    isFinished = true;
    OnTaskCompleted.Invoke(result);
}

} // namespace Orchardine
