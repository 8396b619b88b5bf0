/*
 * Owns the current backend in a function-local static, which exists from its first use on. Backend
 * fills an empty slot with the silent one, also after SetBackend was given null. OpenDevice only
 * builds a backend, which takes effect once it is passed to SetBackend.
 */
#include "platform/audio/AudioOutput.h"

#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/SdlAudioBackend.h"
#include "platform/core/Log.h"

#include <utility>

namespace Orchardine::Platform
{

namespace
{
std::unique_ptr<IAudioBackend>& Current()
{
    static std::unique_ptr<IAudioBackend> backend;
    return backend;
}
} // namespace

IAudioBackend& AudioOutput::Backend()
{
    auto& backend = Current();
    if (!backend) backend = std::make_unique<NullAudioBackend>();
    return *backend;
}

void AudioOutput::SetBackend(std::unique_ptr<IAudioBackend> backend)
{
    auto& current = Current();
    // Stops the old voices while their backend still exists; the assignment below destroys it,
    // which ends the validity of references that Backend returned before.
    if (current) current->StopAll();
    current = std::move(backend);
}

std::unique_ptr<IAudioBackend> AudioOutput::OpenDevice(AudioClock clock)
{
    std::string error;
    if (auto device = SdlAudioBackend::Open(clock, error))
    {
        Log::Info("[Audio]: Sound through " + device->Name() + " at " + std::to_string(device->OutputRate()) +
                  " Hz, on the " + (clock == AudioClock::Game ? "game's" : "device's") + " clock.");
        return device;
    }
    Log::Warning("[Audio]: No sound output (" + error + "); playing silently.");
    return std::make_unique<NullAudioBackend>();
}

} // namespace Orchardine::Platform
