#pragma once

#include "platform/audio/IAudioBackend.h"

#include <cstddef>
#include <vector>

namespace Orchardine::Platform
{

// Mixes voices into interleaved stereo float frames at the output rate. A voice's clip is resampled
// (linear interpolation) by clip rate / output rate x pitch; the sum is kept within [-1, 1] by a
// soft limiter. Not thread-safe: the device backend locks around it.
class AudioMixer
{
public:
    static constexpr std::size_t MAX_VOICES = 32;

    explicit AudioMixer(int outputRate);

    int OutputRate() const { return outputRate; }

    // When all voices are busy, the oldest one-shot voice gives way; with only looping voices,
    // nothing is started and 0 comes back.
    VoiceId Play(AudioClipPtr clip, VoiceSettings settings);
    void SetVolume(VoiceId voice, float volume);
    void SetPitch(VoiceId voice, float pitch);
    void Stop(VoiceId voice);
    void StopAll();
    bool IsPlaying(VoiceId voice) const;
    std::size_t ActiveVoices() const { return voices.size(); }

    // Writes `frames` stereo frames (2 x frames floats) to `out`, replacing what was there.
    void Mix(float* out, std::size_t frames);

private:
    struct Voice
    {
        VoiceId id;
        AudioClipPtr clip;
        double position; // in clip frames
        float volume;
        float pitch;
        bool loop;
    };

    Voice* Find(VoiceId voice);
    const Voice* Find(VoiceId voice) const;
    // Adds the voice into out; returns false when a one-shot voice has reached its end.
    bool MixVoice(Voice& voice, float* out, std::size_t frames) const;

    int outputRate;
    std::vector<Voice> voices; // in start order
    VoiceId nextId = 1;
};

} // namespace Orchardine::Platform
