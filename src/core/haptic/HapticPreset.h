#pragma once

namespace Orchardine
{

// One vibration pulse: how long it lasts and how strong it is (0..1).
struct HapticPreset
{
    float duration; // seconds
    float intensity;
};

} // namespace Orchardine
