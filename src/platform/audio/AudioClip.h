#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace Orchardine::Platform
{

// Decoded sound: interleaved float samples in [-1, 1], one or two channels, at the clip's own
// sample rate. Immutable once made; voices share it through a shared_ptr.
class AudioClip
{
public:
    AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples);

    const std::string& Name() const { return name; }
    int SampleRate() const { return sampleRate; }
    int Channels() const { return channels; }
    const std::vector<float>& Samples() const { return samples; }
    // Number of sample frames (one sample per channel each).
    std::size_t FrameCount() const { return samples.size() / static_cast<std::size_t>(channels); }
    double LengthSeconds() const { return static_cast<double>(FrameCount()) / sampleRate; }
    // The sample of `channel` at `frame`; a mono clip answers every channel with its one sample.
    float Sample(std::size_t frame, int channel) const
    {
        return samples[frame * static_cast<std::size_t>(channels) + (channels == 1 ? 0 : channel)];
    }

private:
    std::string name;
    int sampleRate;
    int channels;
    std::vector<float> samples;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

} // namespace Orchardine::Platform
