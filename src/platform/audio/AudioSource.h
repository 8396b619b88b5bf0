#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/IAudioBackend.h"
#include "platform/core/Component.h"

namespace Orchardine::Platform
{

// A source of sound in the scene (the music source and sound-effect voices). It plays its clip
// through the current AudioOutput backend; volume and pitch changes reach a playing voice at once.
// Disabling or destroying the source stops it.
class AudioSource : public Component
{
public:
    float Volume() const { return volume; }
    void SetVolume(float value);
    float Pitch() const { return pitch; }
    void SetPitch(float value);
    bool Loop() const { return loop; }
    // Takes effect at the next Play.
    void SetLoop(bool value) { loop = value; }
    const AudioClipPtr& Clip() const { return clip; }
    // Takes effect at the next Play.
    void SetClip(AudioClipPtr value) { clip = std::move(value); }

    // Starts the clip from its beginning, stopping what this source played before.
    void Play();
    void Stop();
    bool IsPlaying() const;
    // Plays `oneShot` once at this source's volume x `volumeScale` and pitch, beside the main voice.
    void PlayOneShot(AudioClipPtr oneShot, float volumeScale = 1.0f);

protected:
    void OnDisable() override { Stop(); }
    void OnDestroy() override { Stop(); }

    float volume = 1.0f;

private:
    float pitch = 1.0f;
    bool loop = false;
    AudioClipPtr clip;
    VoiceId voice = 0;
};

} // namespace Orchardine::Platform
