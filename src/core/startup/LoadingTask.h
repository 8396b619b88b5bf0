#pragma once

#include "platform/core/Event.h"

namespace Orchardine
{

enum class CompleteStatus
{
    Skipped = 0,
    Completed = 1,
    Failed = 2
};

// A task run before the game scene loads (consent forms and the like), one after another.
class LoadingTask
{
public:
    virtual ~LoadingTask() = default;

    bool IsActive() const { return isActive; }
    bool IsFinished() const { return isFinished; }
    CompleteStatus Status() const { return status; }
    Platform::Event<CompleteStatus> OnTaskCompleted;

    // Marks the task active and starts it; an exception from the task completes it as Failed.
    void Activate();
    // Does nothing on a finished task.
    void CompleteTask(CompleteStatus result);

protected:
    virtual void OnTaskActivated() = 0;

private:
    bool isActive = false;
    bool isFinished = false;
    CompleteStatus status = CompleteStatus::Skipped;
};

} // namespace Orchardine
