#pragma once

#include <string>

namespace Orchardine
{

// The device's vibrator: a phone or browser vibrates, the desktop only records.
class IHapticBackend
{
public:
    virtual ~IHapticBackend() = default;
    virtual void Vibrate(float duration, float intensity) = 0;
    virtual std::string Name() const = 0;
};

} // namespace Orchardine
