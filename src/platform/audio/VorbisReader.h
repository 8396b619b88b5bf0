#pragma once

#include "platform/audio/WavReader.h"

#include <cstdint>
#include <span>
#include <string>

namespace Orchardine::Platform
{

// Decodes Ogg Vorbis (the music and the long clips) through stb_vorbis, to float samples. Data that
// is not a Vorbis stream gives no clip and an error that says so.
class VorbisReader
{
public:
    static WavReader::Result ReadMemory(std::span<const std::uint8_t> bytes, const std::string& name);
};

} // namespace Orchardine::Platform
