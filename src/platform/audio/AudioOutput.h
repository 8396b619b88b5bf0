#pragma once

#include "platform/audio/IAudioBackend.h"

#include <memory>

namespace Orchardine::Platform
{

// The one audio backend of the run. Until a backend is set, a silent recorder stands in, so
// that playing is always safe.
class AudioOutput
{
public:
    static IAudioBackend& Backend();
    // Replaces the backend; voices of the previous one stop.
    static void SetBackend(std::unique_ptr<IAudioBackend> backend);
    // The sound card through SDL on `clock`, with a line that names the driver; when no device opens,
    // a NullAudioBackend and a warning that says why. Does not install it.
    static std::unique_ptr<IAudioBackend> OpenDevice(AudioClock clock);
};

} // namespace Orchardine::Platform
