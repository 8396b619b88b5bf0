#pragma once

#include <functional>

namespace Orchardine
{

// The result of a shown advertisement: for a rewarded video, whether the reward was earned.
using AdvertisementCallback = std::function<void(bool result)>;
using AdsBoolCallback = std::function<bool()>;

} // namespace Orchardine
