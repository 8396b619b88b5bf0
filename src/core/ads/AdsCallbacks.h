#pragma once

#include "core/ads/AdType.h"

#include <functional>
#include <string>

namespace Orchardine
{

// The result of a shown advertisement: for a rewarded video, whether the reward was earned.
using AdvertisementCallback = std::function<void(bool result)>;
using AdsModuleCallback = std::function<void(const std::string& providerName)>;
using AdsEventsCallback = std::function<void(const std::string& providerName, AdType advertisingType)>;
using AdsBoolCallback = std::function<bool()>;

} // namespace Orchardine
