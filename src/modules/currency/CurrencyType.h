#pragma once

#include <cstdint>
#include <string>

namespace Orchardine
{

// The game's currencies; the numeric value names the save record ("currency:0").
enum class CurrencyType : std::int32_t
{
    Coins = 0
};

// The enumeration name ("Coins"), as inline icon tags and cloud names use it.
std::string ToString(CurrencyType type);

} // namespace Orchardine
