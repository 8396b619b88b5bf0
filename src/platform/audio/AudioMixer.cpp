/*
 * Keeps the playing voices in one vector in start order and sums them into a block on demand. Play
 * appends a voice with cleaned settings, the setters and Stop look it up by id, and Mix advances
 * each voice, drops the finished ones and limits the sum. Calls with an id that has ended do
 * nothing, so callers may keep stale ids.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace Orchardine::Platform
{

namespace
{

float Clamp01(float value)
{
    // Finiteness is tested first because std::clamp would let NaN through and spoil the whole mix;
    // infinity becomes 0 too.
    return std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
}
float SanePitch(float pitch)
{
    // The lower bound keeps a voice from standing still or running backwards.
    return std::isfinite(pitch) ? std::clamp(pitch, 0.05f, 8.0f) : 1.0f;
}

// Linear below 0.8, then bends smoothly towards 1 so that many loud voices never clip hard.
float Limit(float x)
{
    constexpr float knee = 0.8f;
    float a = std::fabs(x);
    if (a <= knee) return x;
    // For x = 1.2, over is 2 and the result about 0.993. The curve leaves the knee with slope 1,
    // so it joins the linear part without a kink.
    float over = (a - knee) / (1.0f - knee);
    float bent = knee + (1.0f - knee) * std::tanh(over);
    return x < 0 ? -bent : bent;
}

} // namespace

AudioMixer::AudioMixer(int outputRate) : outputRate(outputRate)
{
    if (outputRate <= 0) throw std::invalid_argument("AudioMixer: output rate must be positive");
    voices.reserve(MAX_VOICES);
}

VoiceId AudioMixer::Play(AudioClipPtr clip, VoiceSettings settings)
{
    if (!clip || clip->FrameCount() == 0) return 0;
    if (voices.size() >= MAX_VOICES)
    {
        // The vector is in start order, so the first voice that does not loop is the oldest one.
        auto oldest = std::find_if(voices.begin(), voices.end(), [](const Voice& v) { return !v.loop; });
        if (oldest == voices.end()) return 0;
        voices.erase(oldest);
    }
    VoiceId id = nextId++;
    // After the counter wraps, 0 is skipped because it means no voice.
    if (nextId == 0) nextId = 1;
    voices.push_back(
        {id, std::move(clip), 0.0, Clamp01(settings.volume), SanePitch(settings.pitch), settings.loop});
    return id;
}

AudioMixer::Voice* AudioMixer::Find(VoiceId voice)
{
    for (auto& v : voices)
        if (v.id == voice) return &v;
    return nullptr;
}

const AudioMixer::Voice* AudioMixer::Find(VoiceId voice) const
{
    for (const auto& v : voices)
        if (v.id == voice) return &v;
    return nullptr;
}

void AudioMixer::SetVolume(VoiceId voice, float volume)
{
    if (Voice* v = Find(voice)) v->volume = Clamp01(volume);
}

void AudioMixer::SetPitch(VoiceId voice, float pitch)
{
    if (Voice* v = Find(voice)) v->pitch = SanePitch(pitch);
}

void AudioMixer::Stop(VoiceId voice)
{
    std::erase_if(voices, [voice](const Voice& v) { return v.id == voice; });
}

void AudioMixer::StopAll()
{
    voices.clear();
}

bool AudioMixer::IsPlaying(VoiceId voice) const
{
    return Find(voice) != nullptr;
}

bool AudioMixer::MixVoice(Voice& voice, float* out, std::size_t frames) const
{
    const AudioClip& clip = *voice.clip;
    const std::size_t length = clip.FrameCount();
    // Clip frames per output frame: a 44100 Hz clip at 48000 Hz output and pitch 1 advances
    // 0.91875.
    const double step = static_cast<double>(clip.SampleRate()) / outputRate * voice.pitch;
    for (std::size_t i = 0; i < frames; ++i)
    {
        if (voice.position >= static_cast<double>(length))
        {
            if (!voice.loop) return false;
            // Keeps the overshoot so that loops do not drift: position 100.5 in a 100-frame clip
            // goes on at 0.5. It also copes with a step longer than the clip.
            voice.position = std::fmod(voice.position, static_cast<double>(length));
        }
        std::size_t index = static_cast<std::size_t>(voice.position);
        float t = static_cast<float>(voice.position - static_cast<double>(index));
        std::size_t next = index + 1;
        // The last frame blends into the first when looping; a one-shot blends it with itself,
        // which avoids reading past the end.
        if (next >= length) next = voice.loop ? 0 : index;
        for (int channel = 0; channel < 2; ++channel)
        {
            float a = clip.Sample(index, channel);
            float b = clip.Sample(next, channel);
            out[2 * i + channel] += (a + (b - a) * t) * voice.volume;
        }
        voice.position += step;
    }
    // Reports a one-shot that ended exactly with this block now, not a block later. A looping
    // voice may leave here past its end and wraps at the next frame mixed.
    return voice.loop || voice.position < static_cast<double>(length);
}

void AudioMixer::Mix(float* out, std::size_t frames)
{
    std::fill(out, out + 2 * frames, 0.0f);
    std::size_t kept = 0;
    for (std::size_t i = 0; i < voices.size(); ++i)
        if (MixVoice(voices[i], out, frames))
        {
            // Compacts in place and keeps the start order that Play relies on to find the oldest
            // voice.
            if (kept != i) voices[kept] = std::move(voices[i]);
            ++kept;
        }
    voices.resize(kept);
    // The limiter bends the finished sum; applied to each voice, it could not bound their total.
    for (std::size_t i = 0; i < 2 * frames; ++i)
        out[i] = Limit(out[i]);
}

} // namespace Orchardine::Platform
