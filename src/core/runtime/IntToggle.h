#pragma once

#include <cstdint>

namespace Orchardine
{

// An optional integer.
struct IntToggle
{
    bool enabled = false;
    std::int32_t value = 0;

    constexpr bool operator==(const IntToggle&) const = default;
};

} // namespace Orchardine
