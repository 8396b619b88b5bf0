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

// Clips this long or longer (the music, the tunes, the power-up and match sounds) ship as Ogg
// Vorbis, the short taps as WAV: the download stays small and a tap needs no decoding.
constexpr double LONG_CLIP_SECONDS = 0.4;
// The clip's file name under assets/sounds: "name.ogg" for a long clip, else "name.wav".
std::string SoundFileName(const std::string& name, const Signal& signal);

} // namespace Orchardine::Tools
