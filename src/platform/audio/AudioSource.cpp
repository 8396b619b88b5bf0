/*
 * Remembers at most one voice id, 0 for none, and forwards to whichever backend is current at the
 * time of the call. The id stays set when a clip ends by itself, so IsPlaying has to ask the
 * backend.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioOutput.h"

namespace Orchardine::Platform
{

void AudioSource::SetVolume(float value)
{
    volume = value;
    if (voice) AudioOutput::Backend().SetVolume(voice, volume);
}

void AudioSource::SetPitch(float value)
{
    pitch = value;
    if (voice) AudioOutput::Backend().SetPitch(voice, pitch);
}

void AudioSource::Play()
{
    Stop();
    if (!clip || !IsActiveAndEnabled()) return;
    voice = AudioOutput::Backend().Play(clip, {volume, pitch, loop});
}

void AudioSource::Stop()
{
    if (!voice) return;
    AudioOutput::Backend().Stop(voice);
    voice = 0;
}

bool AudioSource::IsPlaying() const
{
    return voice && AudioOutput::Backend().IsPlaying(voice);
}

void AudioSource::PlayOneShot(AudioClipPtr oneShot, float volumeScale)
{
    if (!oneShot || !IsActiveAndEnabled()) return;
    // The returned id is dropped, so Stop and later volume changes do not reach this voice.
    AudioOutput::Backend().Play(std::move(oneShot), {volume * volumeScale, pitch, false});
}

} // namespace Orchardine::Platform
