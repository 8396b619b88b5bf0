#pragma once

#include "platform/core/Event.h"

namespace Orchardine::Platform
{

// Progress of a scene load. Progress stops at 0.9 while `allowSceneActivation` is false.
class AsyncOperation
{
public:
    float Progress() const { return progress; }
    bool IsDone() const { return isDone; }
    bool allowSceneActivation = true;
    Event<> completed;

private:
    friend class SceneManager;
    float progress = 0;
    bool isDone = false;
};

} // namespace Orchardine::Platform
