/*
 * Init builds a task with the fitting message; activation logs it and completes at once, so the
 * loading queue is not held up.
 */
#include "core/startup/ConsentTaskBehavior.h"

#include "platform/core/Log.h"

namespace Orchardine
{

void ConsentTaskBehavior::Init(SDKInitializer& /*sdkInitializer*/)
{
    task = std::make_unique<SkippedTask>(IsEnabled() ? MissingKitMessage() : DisabledMessage());
}

void ConsentTaskBehavior::SkippedTask::OnTaskActivated()
{
    Platform::Log::Info(message);
    CompleteTask(CompleteStatus::Skipped);
}

} // namespace Orchardine
