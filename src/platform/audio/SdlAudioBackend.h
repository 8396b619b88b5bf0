#pragma once

#include "platform/audio/AudioMixer.h"
#include "platform/audio/IAudioBackend.h"

#include <SDL2/SDL_audio.h>

#include <memory>
#include <string>

namespace Orchardine::Platform
{

// The sound card through SDL2: one stereo float device fed by an AudioMixer from SDL's audio
// thread; every call from the main loop locks the device for the moment it touches the mixer.
class SdlAudioBackend : public IAudioBackend
{
public:
    // Opens the default output device; none and an error text when there is no usable device.
    static std::unique_ptr<SdlAudioBackend> Open(std::string& error);
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    VoiceId Play(AudioClipPtr clip, VoiceSettings settings) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetPitch(VoiceId voice, float pitch) override;
    void Stop(VoiceId voice) override;
    void StopAll() override;
    bool IsPlaying(VoiceId voice) const override;
    void SetPaused(bool paused) override;
    std::string Name() const override;

    int OutputRate() const { return mixer.OutputRate(); }

private:
    SdlAudioBackend() = default;
    static void Callback(void* user, Uint8* stream, int length);

    class Lock;

    SDL_AudioDeviceID device = 0;
    AudioMixer mixer{48000}; // replaced by one at the device's rate before the device starts
    std::string driver;
};

} // namespace Orchardine::Platform
