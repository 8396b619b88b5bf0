#pragma once

#include "platform/audio/AudioClip.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace Orchardine::Platform
{

// Reads RIFF/WAVE files: integer PCM of 8, 16, 24 or 32 bits and 32-bit float, mono or stereo.
// Malformed or unsupported data gives no clip and an error that says what is wrong.
class WavReader
{
public:
    struct Result
    {
        AudioClipPtr clip; // none on failure
        std::string error; // empty on success
    };

    // The clip is named after the file's stem ("tile_click.wav" -> "tile_click"). A ".ogg" file is
    // read as Ogg Vorbis (VorbisReader).
    static Result ReadFile(const std::filesystem::path& path);
    static Result ReadMemory(std::span<const std::uint8_t> bytes, const std::string& name);
};

} // namespace Orchardine::Platform
