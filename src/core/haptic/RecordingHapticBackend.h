#pragma once

#include "core/haptic/HapticPreset.h"
#include "core/haptic/IHapticBackend.h"

#include <vector>

namespace Orchardine
{

// The desktop vibrator: it has no motor, so it keeps every pulse asked of it (for tests and the
// game's state snapshot).
class RecordingHapticBackend : public IHapticBackend
{
public:
    void Vibrate(float duration, float intensity) override { pulses.push_back({duration, intensity}); }
    std::string Name() const override { return "recording"; }

    const std::vector<HapticPreset>& Pulses() const { return pulses; }
    void Clear() { pulses.clear(); }

private:
    std::vector<HapticPreset> pulses;
};

} // namespace Orchardine
