#pragma once

namespace Orchardine
{

class LoadingTask;
class SDKInitializer;

// A software kit's start-up task (consent forms): its task joins the loading tasks.
class ISDKTaskBehavior
{
public:
    virtual ~ISDKTaskBehavior() = default;
    virtual LoadingTask* Task() = 0;
    virtual void Init(SDKInitializer& sdkInitializer) = 0;
};

} // namespace Orchardine
