#pragma once

#include "core/haptic/HapticPreset.h"
#include "core/haptic/HapticSave.h"
#include "core/haptic/IHapticBackend.h"
#include "core/runtime/Callbacks.h"
#include "platform/core/Event.h"

#include <memory>

namespace Orchardine
{

// Vibration pulses through the device's backend, switched on and off by the player's setting.
// Used before Init, every operation logs "[Haptic]: Not initialized." and does nothing.
class Haptic
{
public:
    static constexpr HapticPreset HAPTIC_LIGHT{0.02f, 0.35f};
    static constexpr HapticPreset HAPTIC_MEDIUM{0.04f, 0.65f};
    static constexpr HapticPreset HAPTIC_HARD{0.07f, 1.0f};

    // Uses `backend` (a RecordingHapticBackend when none is given) and the setting in `save` (an own,
    // unsaved record when none is given); `saveRequired` runs whenever the setting changes.
    static void Init(std::unique_ptr<IHapticBackend> backend = nullptr,
                     std::shared_ptr<HapticSave> save = nullptr, SimpleCallback saveRequired = {});
    static void Unload();
    static bool IsInitialized();

    // Sends the pulse to the backend while vibration is on.
    static void Play(const HapticPreset& preset);

    static bool IsActive();
    // Stores the setting, marks the save as required and raises StateChanged; setting the value it
    // already has changes nothing.
    static void SetIsActive(bool value);

    // The backend in use, or none before Init.
    static IHapticBackend* Backend();

    // Raised with the new setting after every change.
    static inline Platform::Event<bool> StateChanged;

private:
    struct State;
    static std::unique_ptr<State> instance;
};

} // namespace Orchardine
