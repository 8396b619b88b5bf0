#pragma once

#include <cstdint>

namespace Orchardine
{

// The kinds of advertisement. AppOpen is declared for provider handlers; the manager has no
// operation for it.
enum class AdType : std::int32_t
{
    Banner = 0,
    Interstitial = 1,
    RewardedVideo = 2,
    AppOpen = 3
};

inline const char* ToString(AdType type)
{
    switch (type)
    {
    case AdType::Banner:
        return "Banner";
    case AdType::Interstitial:
        return "Interstitial";
    case AdType::RewardedVideo:
        return "RewardedVideo";
    case AdType::AppOpen:
        return "AppOpen";
    }
    return "Unknown";
}

} // namespace Orchardine
