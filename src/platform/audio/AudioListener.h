#pragma once

#include "platform/core/Component.h"

namespace Orchardine::Platform
{

// Hears the scene for the player: while the application is paused, every voice of the current
// audio backend holds still, and it goes on when the application resumes.
class AudioListener : public Component
{
protected:
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    bool pausedByUs = false;
};

} // namespace Orchardine::Platform
