/*
 * Decodes a whole Ogg Vorbis stream from memory into one interleaved float clip. It opens a
 * stb_vorbis handle, checks the channel count, pulls blocks until none comes and hands the
 * collected samples to an AudioClip. Failures return a null clip with a text, and the handle is
 * closed on every return path by its unique_ptr.
 */
#include "platform/audio/VorbisReader.h"

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wunused-value"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wpedantic"
#endif
#define STB_VORBIS_NO_STDIO
#include <stb/stb_vorbis.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

#include <climits>
#include <memory>
#include <vector>

namespace Orchardine::Platform
{

WavReader::Result VorbisReader::ReadMemory(std::span<const std::uint8_t> bytes, const std::string& name)
{
    // stb_vorbis takes the length as an int, so a larger size would be mangled by the cast below.
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return {nullptr, "the file is too large"};
    int problem = 0;
    std::unique_ptr<stb_vorbis, void (*)(stb_vorbis*)> stream(
        stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &problem, nullptr),
        stb_vorbis_close);
    if (!stream)
        return {nullptr, "not an Ogg Vorbis stream (stb_vorbis error " + std::to_string(problem) + ")"};
    stb_vorbis_info info = stb_vorbis_get_info(stream.get());
    if (info.channels < 1 || info.channels > 2)
        return {nullptr, std::to_string(info.channels) + " channels (only mono and stereo are supported)"};
    std::vector<float> samples;
    // The stream length counts frames per channel, hence the factor. It only sizes the
    // reservation; the loop decides how many samples there are.
    samples.reserve(static_cast<std::size_t>(stb_vorbis_stream_length_in_samples(stream.get())) *
                    static_cast<std::size_t>(info.channels));
    float block[4096];
    for (;;)
    {
        // The last argument counts floats but the result counts frames per channel: a stereo call
        // fills at most 2048 frames, which are 4096 floats to append.
        int frames = stb_vorbis_get_samples_float_interleaved(stream.get(), info.channels, block,
                                                              static_cast<int>(std::size(block)));
        if (frames <= 0) break;
        samples.insert(samples.end(), block, block + static_cast<std::size_t>(frames) * info.channels);
    }
    // An error matters only if nothing was decoded; a stream that breaks off later keeps the sound
    // before the damage.
    if (int error = stb_vorbis_get_error(stream.get()); error != VORBIS__no_error && samples.empty())
        return {nullptr, "the Vorbis stream is damaged (stb_vorbis error " + std::to_string(error) + ")"};
    if (samples.empty()) return {nullptr, "the Vorbis stream holds no sound"};
    return {std::make_shared<AudioClip>(name, static_cast<int>(info.sample_rate), info.channels,
                                        std::move(samples)),
            {}};
}

} // namespace Orchardine::Platform
