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

} // namespace Orchardine::Tools
