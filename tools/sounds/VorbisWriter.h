#pragma once

#include "Signal.h"

#include <filesystem>
#include <string>

namespace Orchardine::Tools
{

// Writes a signal as a mono Ogg Vorbis file (libvorbis, variable bit rate at QUALITY), for the music
// and the long clips. The stream's serial number is fixed, so the same signal gives the same file.
// Returns false and fills `error` on failure.
constexpr float VORBIS_QUALITY = 0.3f; // about 80 kbit/s for these mono clips
bool WriteVorbis(const std::filesystem::path& path, const Signal& signal, std::string& error);

} // namespace Orchardine::Tools
