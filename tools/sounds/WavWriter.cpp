/*
 * Builds a complete WAV image in memory, a 44-byte header followed by the samples, and writes it
 * in one call. Small helpers append each number byte by byte, so the layout doesn't depend on the
 * machine's byte order.
 */
#include "WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

namespace Orchardine::Tools
{

namespace
{
// Low byte first, as RIFF demands: 0x1234 becomes 34 12.
void PutU16(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    PutU16(out, v & 0xFFFF);
    PutU16(out, v >> 16);
}
void PutTag(std::vector<std::uint8_t>& out, const char* tag)
{
    out.insert(out.end(), tag, tag + 4);
}
} // namespace

bool WriteWav(const std::filesystem::path& path, const Signal& signal, std::string& error)
{
    const std::uint32_t rate = Signal::SAMPLE_RATE;
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(signal.Size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // Counts what follows this field: the 44 header bytes less the first 8, plus the data.
    PutU32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, 1); // PCM
    PutU16(out, 1); // mono
    PutU32(out, rate);
    PutU32(out, rate * 2);
    PutU16(out, 2);
    PutU16(out, 16);
    PutTag(out, "data");
    PutU32(out, dataBytes);
    for (float s : signal.Samples())
    {
        // Clamping first keeps loud samples from wrapping round: 1.5 gives 32767, 0.5 gives 16384.
        long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        // Going through 16 bits keeps the two's complement pattern, so -1 becomes 0xFFFF.
        PutU16(out, static_cast<std::uint32_t>(static_cast<std::uint16_t>(static_cast<std::int16_t>(v))));
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file)
    {
        error = "cannot create " + path.string();
        return false;
    }
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    if (!file)
    {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

} // namespace Orchardine::Tools
