#pragma once

#include <string>

namespace Orchardine
{

// An identifier an ad network gives per store: one for Android, one for iOS.
struct PlatformAdId
{
    std::string android;
    std::string ios;
};

} // namespace Orchardine
