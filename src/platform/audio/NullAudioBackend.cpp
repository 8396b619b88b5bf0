/*
 * Stands in for a sound device by computing when each voice would end and comparing that with the
 * engine's unscaled time. Play logs the start and adds a voice, the setters update the stored
 * values, and IsPlaying reads the clock. The log of starts is separate from the voices, so
 * stopping them leaves it intact.
 */
#include "platform/audio/NullAudioBackend.h"

#include "platform/core/Time.h"

#include <algorithm>
#include <limits>

namespace Orchardine::Platform
{

VoiceId NullAudioBackend::Play(AudioClipPtr clip, VoiceSettings settings)
{
    if (!clip) return 0;
    plays.push_back({clip->Name(), settings.volume, settings.pitch, settings.loop});
    // Ended voices are removed only at the next start, which is why IsPlaying compares times as
    // well as looking up the id.
    std::erase_if(voices, [](const Voice& v) { return v.endTime <= Time::UnscaledTime(); });
    double now = Time::UnscaledTime();
    // A zero, negative or NaN pitch counts as 1 for the length, which avoids a division by zero;
    // the records keep the value as given. A 3 s clip at pitch 2 ends after 1.5 s.
    double pitch = settings.pitch > 0 ? settings.pitch : 1.0;
    double length = clip->LengthSeconds() / pitch;
    double end = settings.loop ? std::numeric_limits<double>::infinity() : now + length;
    VoiceId id = nextId++;
    voices.push_back({id, end, settings.volume, settings.pitch});
    return id;
}

void NullAudioBackend::SetVolume(VoiceId voice, float volume)
{
    for (auto& v : voices)
        if (v.id == voice) v.volume = volume;
}

void NullAudioBackend::SetPitch(VoiceId voice, float pitch)
{
    for (auto& v : voices)
        if (v.id == voice) v.pitch = pitch;
}

void NullAudioBackend::Stop(VoiceId voice)
{
    std::erase_if(voices, [voice](const Voice& v) { return v.id == voice; });
}

void NullAudioBackend::StopAll()
{
    voices.clear();
}

const NullAudioBackend::Voice* NullAudioBackend::Find(VoiceId voice) const
{
    for (const auto& v : voices)
        if (v.id == voice) return &v;
    return nullptr;
}

bool NullAudioBackend::IsPlaying(VoiceId voice) const
{
    const Voice* v = Find(voice);
    return v && v->endTime > Time::UnscaledTime();
}

float NullAudioBackend::VoiceVolume(VoiceId voice) const
{
    const Voice* v = Find(voice);
    return v ? v->volume : -1.0f;
}

int NullAudioBackend::CountPlays(const std::string& clip) const
{
    return static_cast<int>(
        std::count_if(plays.begin(), plays.end(), [&](const PlayRecord& p) { return p.clip == clip; }));
}

} // namespace Orchardine::Platform
