#pragma once

#include "core/startup/ISDKTaskBehavior.h"
#include "core/startup/LoadingTask.h"
#include "platform/core/Component.h"

#include <memory>
#include <string>

namespace Orchardine
{

// A consent step (tracking permission or consent form). This build ships no consent kit, so its task
// completes as Skipped at activation, logging why.
class ConsentTaskBehavior : public Platform::Component, public ISDKTaskBehavior
{
public:
    LoadingTask* Task() override { return task.get(); }
    void Init(SDKInitializer& sdkInitializer) override;

protected:
    virtual bool IsEnabled() const = 0;
    virtual std::string MissingKitMessage() const = 0;
    virtual std::string DisabledMessage() const = 0;

private:
    class SkippedTask : public LoadingTask
    {
    public:
        explicit SkippedTask(std::string message) : message(std::move(message)) {}

    protected:
        void OnTaskActivated() override;

    private:
        std::string message;
    };

    std::unique_ptr<LoadingTask> task;
};

} // namespace Orchardine
