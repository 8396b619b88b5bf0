#pragma once

#include <cstdint>

namespace Orchardine
{

// The screen edge a banner stands along.
enum class BannerPosition : std::int32_t
{
    Bottom = 0,
    Top = 1
};

} // namespace Orchardine
