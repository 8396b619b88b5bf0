#pragma once

#include <array>
#include <string>

namespace Orchardine
{

// Amounts as the screens show them: 999, 1K, 1.23K, 12.3K, 123K, 2.15B.
class CurrencyHelper
{
public:
    static constexpr std::array<const char*, 6> DIGITS = {"", "K", "M", "B", "T", "Qa"};

    // Below 1000 (negative values too) the plain integer; above, the thousands, millions or
    // billions with up to two decimals (fewer from 10 and 100 on), trailing zeros dropped.
    static std::string Format(int value);
    // The suffix of `index`, or "" outside the table.
    static std::string GetDigits(int index);
};

} // namespace Orchardine
