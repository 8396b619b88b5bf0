#pragma once

#include "platform/audio/AudioClip.h"

#include <cstdint>
#include <string>

namespace Orchardine::Platform
{

// A playing instance of a clip; 0 is no voice.
using VoiceId = std::uint32_t;

struct VoiceSettings
{
    float volume = 1.0f; // final gain, 0..1
    float pitch = 1.0f;  // playback rate; 2 is an octave up and twice as fast
    bool loop = false;
};

// Whose pace the sound keeps: the device's (mixed as the sound card asks, in real time: a window) or
// the game's (each frame mixes exactly its own time: offscreen runs, however fast their frames go).
enum class AudioClock
{
    Device,
    Game
};

// Where sound goes: a device mixer, or a recorder for tests and headless runs. Every call is made
// from the main loop.
class IAudioBackend
{
public:
    virtual ~IAudioBackend() = default;

    // Starts the clip; returns the voice, or 0 when nothing could be started.
    virtual VoiceId Play(AudioClipPtr clip, VoiceSettings settings) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual void SetPitch(VoiceId voice, float pitch) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void StopAll() = 0;
    // True while the voice still sounds (a looping voice until it is stopped).
    virtual bool IsPlaying(VoiceId voice) const = 0;
    // Holds every voice where it is (application pause) or lets them go on.
    virtual void SetPaused(bool paused) = 0;
    // Called after every frame with its unscaled time: a backend on the game's clock mixes that much
    // sound now; one on its own clock ignores it.
    virtual void Advance(double /*seconds*/) {}
    virtual std::string Name() const = 0;
};

} // namespace Orchardine::Platform
