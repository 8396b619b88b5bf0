/*
 * Holds one process-wide haptic state and passes pulses to its backend once the setting and the
 * numbers allow it. Init has to come first: before it, and again after Unload, playing or using
 * the setting only logs an error. The save record is shared with the caller of Init, so a change
 * made here is visible to whoever stores it.
 */
#include "core/haptic/Haptic.h"

#include "core/haptic/RecordingHapticBackend.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Orchardine
{

struct Haptic::State
{
    std::unique_ptr<IHapticBackend> backend;
    std::shared_ptr<HapticSave> save;
    SimpleCallback saveRequired;
};

std::unique_ptr<Haptic::State> Haptic::instance;

namespace
{
void LogNotInitialized()
{
    Platform::Log::Error("[Haptic]: Not initialized.");
}
} // namespace

void Haptic::Init(std::unique_ptr<IHapticBackend> backend, std::shared_ptr<HapticSave> save,
                  SimpleCallback saveRequired)
{
    instance = std::make_unique<State>();
    instance->backend = backend ? std::move(backend) : std::make_unique<RecordingHapticBackend>();
    instance->save = save ? std::move(save) : std::make_shared<HapticSave>();
    instance->saveRequired = std::move(saveRequired);
}

void Haptic::Unload()
{
    instance.reset();
}

bool Haptic::IsInitialized()
{
    return instance != nullptr;
}

void Haptic::Play(const HapticPreset& preset)
{
    if (!instance) return LogNotInitialized();
    if (!instance->save->IsActive) return;
    // The negated comparison also turns NaN away, since NaN fails the test; infinity needs the
    // second check.
    if (!(preset.duration > 0.0f) || !std::isfinite(preset.duration)) return;
    // An intensity of 1.4 is sent as 1.0, while -0.2 and NaN both become 0 and are dropped below.
    float intensity = std::isfinite(preset.intensity) ? std::clamp(preset.intensity, 0.0f, 1.0f) : 0.0f;
    if (intensity <= 0.0f) return;
    instance->backend->Vibrate(preset.duration, intensity);
}

bool Haptic::IsActive()
{
    if (!instance)
    {
        LogNotInitialized();
        return false;
    }
    return instance->save->IsActive;
}

void Haptic::SetIsActive(bool value)
{
    if (!instance) return LogNotInitialized();
    if (instance->save->IsActive == value) return;
    instance->save->IsActive = value;
    // The record already holds the new value here, so a callback or listener that asks IsActive()
    // gets it.
    if (instance->saveRequired) instance->saveRequired();
    StateChanged.Invoke(value);
}

IHapticBackend* Haptic::Backend()
{
    return instance ? instance->backend.get() : nullptr;
}

} // namespace Orchardine
