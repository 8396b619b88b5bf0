#pragma once

#include "platform/audio/AudioFrameQueue.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/IAudioBackend.h"

#include <SDL2/SDL_audio.h>

#include <memory>
#include <string>
#include <vector>

namespace Orchardine::Platform
{

// The sound card through SDL2: one stereo float device. On the device's clock an AudioMixer is
// mixed on SDL's audio thread as the device asks, and every call from the main loop locks the device
// for the moment it touches the mixer. On the game's clock the main loop mixes each frame's time in
// Advance and queues it; the audio thread only plays the queue, so what the device plays (the file
// of SDL's "disk" driver) is the run's sound on the game's timeline, sample for sample.
class SdlAudioBackend : public IAudioBackend
{
public:
    // How far the device may fall behind the game's clock before the oldest sound is dropped.
    static constexpr double QUEUE_SECONDS = 4.0;

    // Opens the default output device; none and an error text when there is no usable device.
    static std::unique_ptr<SdlAudioBackend> Open(AudioClock clock, std::string& error);
    // On the game's clock, lets the device play what is still queued first (for a moment at most).
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    VoiceId Play(AudioClipPtr clip, VoiceSettings settings) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetPitch(VoiceId voice, float pitch) override;
    void Stop(VoiceId voice) override;
    void StopAll() override;
    bool IsPlaying(VoiceId voice) const override;
    // Paused voices hold where they are; on the game's clock the paused time is silence.
    void SetPaused(bool paused) override;
    void Advance(double seconds) override;
    std::string Name() const override;

    int OutputRate() const { return mixer.OutputRate(); }

private:
    explicit SdlAudioBackend(AudioClock clock) : clock(clock) {}
    static void Callback(void* user, Uint8* stream, int length);

    class Lock;

    AudioClock clock;
    SDL_AudioDeviceID device = 0;
    AudioMixer mixer{48000}; // replaced by one at the device's rate before the device starts
    std::string driver;
    // The game's clock only: the mixed sound on its way to the device, and the main loop's side.
    std::unique_ptr<AudioFrameQueue> queue;
    std::vector<float> block; // one mixing step, reserved at opening
    double owedFrames = 0;    // the part of a frame that Advance has not mixed yet
    bool paused = false;
    bool droppedReported = false;
};

} // namespace Orchardine::Platform
