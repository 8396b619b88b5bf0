#pragma once

#include "Signal.h"

#include <functional>
#include <string>
#include <vector>

namespace Orchardine::Tools
{

// Every sound of the game: its clip name (the file stem under assets/sounds) and how it is made.
struct SoundRecipe
{
    std::string name;
    std::string description;
    std::function<Signal()> make;
};

const std::vector<SoundRecipe>& SoundBook();

// Clips this long or longer (the music, the win and loss tunes) ship as Ogg Vorbis, the short ones
// as WAV: the download stays small and a short effect needs no decoding.
constexpr double LONG_CLIP_SECONDS = 1.0;
// The clip's file name under assets/sounds: "name.ogg" for a long clip, else "name.wav".
std::string SoundFileName(const std::string& name, const Signal& signal);

} // namespace Orchardine::Tools
