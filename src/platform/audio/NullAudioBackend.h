#pragma once

#include "platform/audio/IAudioBackend.h"

#include <string>
#include <vector>

namespace Orchardine::Platform
{

// Plays nothing and records every start, for tests and headless runs. A one-shot voice counts as
// playing for its clip's length (divided by its pitch) of unscaled engine time; a looping one
// until it is stopped.
class NullAudioBackend : public IAudioBackend
{
public:
    struct PlayRecord
    {
        std::string clip;
        float volume;
        float pitch;
        bool loop;
    };

    VoiceId Play(AudioClipPtr clip, VoiceSettings settings) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetPitch(VoiceId voice, float pitch) override;
    void Stop(VoiceId voice) override;
    void StopAll() override;
    bool IsPlaying(VoiceId voice) const override;
    void SetPaused(bool value) override { paused = value; }
    std::string Name() const override { return "null"; }

    const std::vector<PlayRecord>& Plays() const { return plays; }
    // How many times a clip of that name was started.
    int CountPlays(const std::string& clip) const;
    void ClearPlays() { plays.clear(); }
    bool Paused() const { return paused; }
    // The current volume of a voice (as started or changed since), or -1 for no such voice.
    float VoiceVolume(VoiceId voice) const;

private:
    struct Voice
    {
        VoiceId id;
        double endTime; // unscaled time; infinite for looping voices
        float volume;
        float pitch;
    };

    const Voice* Find(VoiceId voice) const;

    std::vector<PlayRecord> plays;
    std::vector<Voice> voices;
    VoiceId nextId = 1;
    bool paused = false;
};

} // namespace Orchardine::Platform
