#pragma once

#include <filesystem>
#include <string>

namespace Orchardine
{

// Authored settings of the audio module.
struct AudioSettings
{
    // Every *.wav file here is registered as a clip named after the file's stem.
    std::filesystem::path soundsFolder;
    // The looping track started at initialisation; empty for none.
    std::string musicClip = "orchard_theme";
    // The track's own level, multiplied by the Music volume.
    float musicVolume = 0.5f;

    // The assets folder's "sounds".
    static std::filesystem::path DefaultSoundsFolder();
};

} // namespace Orchardine
