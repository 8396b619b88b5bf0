#pragma once

#include "platform/core/Component.h"

#include <vector>

namespace Orchardine
{

class ISDKTaskBehavior;
class SDKBehavior;

// Starts the software kits and their consent tasks; once every task is finished, each kit hears
// OnUserConsentReceived exactly once.
class SDKInitializer : public Platform::Component
{
public:
    void Init();
    bool IsCompleted() const { return isCompleted; }

private:
    Platform::Routine WaitForTasks();
    void OnTasksCompleted();

    std::vector<SDKBehavior*> behaviors;
    std::vector<ISDKTaskBehavior*> tasksBehaviors;
    bool isCompleted = false;
};

} // namespace Orchardine
