/*
 * Stores volumes as a short list searched from the front. Reader and writer both stop at the first
 * match, so they agree on the entry even if loaded data repeats a type.
 */
#include "core/audio/AudioSave.h"

namespace Orchardine
{

float AudioSave::GetVolume(Orchardine::AudioType type, float fallback) const
{
    for (const auto& data : VolumeDatas)
        if (data.AudioType == type) return data.Volume;
    return fallback;
}

void AudioSave::SetVolume(Orchardine::AudioType type, float volume)
{
    for (auto& data : VolumeDatas)
        if (data.AudioType == type)
        {
            data.Volume = volume;
            return;
        }
    VolumeDatas.push_back({type, volume});
}

} // namespace Orchardine
