/*
 * Assembles WAV data in memory for the reader's tests. Calls are chained, normally Riff first,
 * then the format and data chunks, and Bytes last; nothing enforces that order or checks the
 * values, which is how broken files are made.
 */
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace Orchardine::Testing
{

// Builds WAV bytes chunk by chunk, so that tests can make well-formed and broken files alike.
class WavBytes
{
public:
    WavBytes& Riff()
    {
        Tag("RIFF");
        // The total is not known yet, so its place is remembered and filled in by Bytes.
        sizeAt = bytes.size();
        U32(0);
        Tag("WAVE");
        return *this;
    }
    WavBytes& Format(std::uint16_t format, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits)
    {
        Tag("fmt ");
        U32(16);
        U16(format);
        U16(channels);
        U32(rate);
        // Bytes per second: 44100 x 2 x 16 / 8 = 176400 for 16-bit stereo.
        U32(rate * channels * bits / 8);
        U16(static_cast<std::uint16_t>(channels * bits / 8));
        U16(bits);
        return *this;
    }
    WavBytes& Chunk(const char* tag, const std::vector<std::uint8_t>& body)
    {
        Tag(tag);
        U32(static_cast<std::uint32_t>(body.size()));
        bytes.insert(bytes.end(), body.begin(), body.end());
        // The padding byte is not counted in the size written above.
        if (body.size() & 1) bytes.push_back(0);
        return *this;
    }
    WavBytes& Data16(const std::vector<std::int16_t>& samples)
    {
        std::vector<std::uint8_t> body;
        for (auto s : samples)
        {
            auto u = static_cast<std::uint16_t>(s);
            body.push_back(static_cast<std::uint8_t>(u & 0xFF));
            body.push_back(static_cast<std::uint8_t>(u >> 8));
        }
        return Chunk("data", body);
    }
    std::vector<std::uint8_t> Bytes() const
    {
        std::vector<std::uint8_t> out = bytes;
        // Without a call to Riff an empty builder has no room for a size and stays empty.
        if (sizeAt + 4 <= out.size())
        {
            // The RIFF size leaves out its own tag and size field, 8 bytes.
            auto size = static_cast<std::uint32_t>(out.size() - 8);
            std::memcpy(out.data() + sizeAt, &size, 4);
        }
        return out;
    }

    // Copies exactly four characters, so a tag must have at least that many.
    void Tag(const char* tag) { bytes.insert(bytes.end(), tag, tag + 4); }
    void U16(std::uint32_t v)
    {
        bytes.push_back(static_cast<std::uint8_t>(v & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
    }
    void U32(std::uint32_t v)
    {
        U16(v & 0xFFFF);
        U16(v >> 16);
    }

private:
    std::vector<std::uint8_t> bytes;
    std::size_t sizeAt = 0;
};

} // namespace Orchardine::Testing
