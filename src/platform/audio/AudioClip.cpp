/*
 * Builds a decoded clip and throws on a format that the frame arithmetic in the header couldn't
 * handle.
 */
#include "platform/audio/AudioClip.h"

#include <stdexcept>
#include <utility>

namespace Orchardine::Platform
{

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples)
    : name(std::move(name)), sampleRate(sampleRate), channels(channels), samples(std::move(samples))
{
    if (sampleRate <= 0) throw std::invalid_argument("AudioClip: sample rate must be positive");
    if (channels != 1 && channels != 2) throw std::invalid_argument("AudioClip: one or two channels");
    // Reads the member, as the parameter of the same name has been moved from. The channel check
    // above rules out a division by zero.
    if (this->samples.size() % static_cast<std::size_t>(channels) != 0)
        throw std::invalid_argument("AudioClip: sample count is not a whole number of frames");
}

} // namespace Orchardine::Platform
