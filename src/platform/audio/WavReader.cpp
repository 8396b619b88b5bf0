/*
 * Turns a sound file into a clip of float samples within [-1, 1]. ReadFile loads all bytes and
 * picks the decoder by extension; ReadMemory walks the RIFF chunks, noting the format and the
 * place of the data, then validates both and converts sample by sample. Checks run before
 * decoding, so DecodeSample may assume a supported format and enough bytes. Failures travel as a
 * null clip with an error text, to which ReadFile adds the file name.
 */
#include "platform/audio/WavReader.h"

#include "platform/audio/VorbisReader.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace Orchardine::Platform
{

namespace
{

constexpr std::uint16_t FORMAT_PCM = 1;
constexpr std::uint16_t FORMAT_FLOAT = 3;
constexpr std::uint16_t FORMAT_EXTENSIBLE = 0xFFFE;

// Builds the little-endian value byte by byte, so neither the host's byte order nor the pointer's
// alignment matters.
std::uint16_t ReadU16(const std::uint8_t* p)
{
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
std::uint32_t ReadU32(const std::uint8_t* p)
{
    // The casts come before the shifts because a top byte of 128 or more, shifted by 24 as an int,
    // would reach the sign bit.
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

WavReader::Result Fail(std::string message)
{
    return {nullptr, std::move(message)};
}

float DecodeSample(const std::uint8_t* p, std::uint16_t format, int bits)
{
    if (format == FORMAT_FLOAT)
    {
        float value;
        std::uint32_t raw = ReadU32(p);
        // Reinterprets the bits as a float; a pointer cast would break the aliasing rules.
        std::memcpy(&value, &raw, sizeof value);
        return value;
    }
    switch (bits)
    {
    case 8:
        // 8-bit PCM is unsigned with silence at 128: 0 gives -1 and 255 gives about 0.992.
        return (static_cast<int>(p[0]) - 128) / 128.0f;
    case 16:
        return static_cast<std::int16_t>(ReadU16(p)) / 32768.0f;
    case 24:
    {
        // The three bytes go to the top of the word so that the sign bit lands in bit 31, and the
        // shift back by 8 extends it: FF FF FF becomes -256, then -1.
        std::int32_t v = static_cast<std::int32_t>((static_cast<std::uint32_t>(p[0]) << 8) |
                                                   (static_cast<std::uint32_t>(p[1]) << 16) |
                                                   (static_cast<std::uint32_t>(p[2]) << 24));
        return static_cast<float>(v >> 8) / 8388608.0f;
    }
    default:
        // Only 32-bit PCM gets here, as ReadMemory rejects other sizes before decoding.
        return static_cast<float>(static_cast<std::int32_t>(ReadU32(p)) / 2147483648.0);
    }
}

} // namespace

WavReader::Result WavReader::ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return Fail("cannot open '" + path.string() + "'");
    // One read of the whole file: a byte-wise stream iterator is many times slower.
    in.seekg(0, std::ios::end);
    // tellg gives -1 on failure; the max turns that into an empty buffer instead of an enormous
    // size.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(std::max<std::streamoff>(in.tellg(), 0)));
    in.seekg(0, std::ios::beg);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Keeps just the bytes that arrived. A short read does not set bad, so the decoder judges what
    // is there.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    if (in.bad()) return Fail("cannot read '" + path.string() + "'");
    Result result = path.extension() == ".ogg" ? VorbisReader::ReadMemory(bytes, path.stem().string())
                                               : ReadMemory(bytes, path.stem().string());
    if (!result.error.empty()) result.error = path.filename().string() + ": " + result.error;
    return result;
}

WavReader::Result WavReader::ReadMemory(std::span<const std::uint8_t> bytes, const std::string& name)
{
    // The size field in bytes 4 to 7 is not consulted; the walk below is bounded by the real
    // buffer.
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return Fail("not a RIFF/WAVE file");

    std::uint16_t format = 0, channels = 0, bits = 0, blockAlign = 0;
    std::uint32_t sampleRate = 0;
    bool haveFormat = false;
    const std::uint8_t* data = nullptr;
    std::size_t dataSize = 0;

    std::size_t offset = 12;
    // Ensures the chunk's 8-byte header is readable, and that the subtraction for available cannot
    // wrap.
    while (offset + 8 <= bytes.size())
    {
        const std::uint8_t* chunk = bytes.data() + offset;
        std::uint32_t size = ReadU32(chunk + 4);
        std::size_t bodyStart = offset + 8;
        std::size_t available = bytes.size() - bodyStart;
        if (std::memcmp(chunk, "fmt ", 4) == 0)
        {
            // 16 bytes cover the fields up to bits, which ends at byte 24 of the chunk, header
            // included.
            if (size < 16 || size > available) return Fail("truncated format chunk");
            format = ReadU16(chunk + 8);
            channels = ReadU16(chunk + 10);
            sampleRate = ReadU32(chunk + 12);
            blockAlign = ReadU16(chunk + 20);
            bits = ReadU16(chunk + 22);
            if (format == FORMAT_EXTENSIBLE)
            {
                // The real format sits 24 bytes into the body, so the basic 16 bytes are not
                // enough here.
                if (size < 40) return Fail("truncated extensible format chunk");
                format = ReadU16(chunk + 8 + 24); // first two bytes of the sub-format GUID
            }
            haveFormat = true;
        }
        else if (std::memcmp(chunk, "data", 4) == 0)
        {
            data = chunk + 8;
            dataSize = size > available ? available : size; // a data size past the end is cut
            if (size > available && available == 0) return Fail("empty data chunk");
        }
        // Chunk bodies are padded to an even length: a 5-byte body starting at 20 puts the next
        // chunk at 26.
        std::size_t next = bodyStart + size + (size & 1u);
        // Stops if the sum wrapped around, which would loop forever, or if it leaves the buffer;
        // chunks found so far still count.
        if (next <= offset || next > bytes.size()) break;
        offset = next;
    }

    // Checked only after the walk, so the format chunk may also follow the data.
    if (!haveFormat) return Fail("no format chunk");
    if (!data) return Fail("no data chunk");
    if (format != FORMAT_PCM && format != FORMAT_FLOAT)
        return Fail("unsupported sample format " + std::to_string(format) + " (only PCM and float)");
    if (channels != 1 && channels != 2)
        return Fail("unsupported channel count " + std::to_string(channels) + " (only mono and stereo)");
    if (sampleRate < 1000 || sampleRate > 384000)
        return Fail("implausible sample rate " + std::to_string(sampleRate));
    bool bitsOk = format == FORMAT_FLOAT ? bits == 32 : (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    if (!bitsOk) return Fail("unsupported sample size of " + std::to_string(bits) + " bits");
    std::size_t bytesPerSample = bits / 8u;
    // Also guarantees a nonzero divisor below and tightly packed samples, which the decoding
    // stride assumes: 16-bit stereo needs 4.
    if (blockAlign != bytesPerSample * channels) return Fail("block size does not match the sample format");

    // An incomplete last frame is dropped: 10 bytes at 4 a frame give 2 frames.
    std::size_t frames = dataSize / blockAlign;
    if (frames == 0) return Fail("no samples");
    std::vector<float> samples(frames * channels);
    for (std::size_t i = 0; i < samples.size(); ++i)
    {
        float value = DecodeSample(data + i * bytesPerSample, format, bits);
        // NaN fails both comparisons of the clamp below and would otherwise reach the clip.
        if (!(value == value)) value = 0; // NaN in float data
        // Matters for float data, which may exceed the range; the integer formats already decode
        // within it.
        samples[i] = value < -1.0f ? -1.0f : (value > 1.0f ? 1.0f : value);
    }
    return {std::make_shared<AudioClip>(name, static_cast<int>(sampleRate), channels, std::move(samples)),
            {}};
}

} // namespace Orchardine::Platform
