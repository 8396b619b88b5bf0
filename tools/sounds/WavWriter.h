#pragma once

#include "Signal.h"

#include <filesystem>
#include <string>

namespace Orchardine::Tools
{

// Writes a signal as a 16-bit mono PCM WAV file. Returns false and fills `error` on failure.
bool WriteWav(const std::filesystem::path& path, const Signal& signal, std::string& error);

} // namespace Orchardine::Tools
