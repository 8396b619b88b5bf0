#pragma once

#include "core/startup/InitModule.h"

namespace Orchardine
{

// The start-up module of haptics: reads the player's setting from the save store (loaded before it
// runs) and installs the device's vibrator (on the desktop, a recorder).
class HapticInitModule : public InitModule
{
public:
    static constexpr const char* MODULE_NAME = "Haptic";
    // Registration for the authoring tools' module list.
    static constexpr const char* REGISTRATION_PATH = "Haptic";
    static constexpr bool REGISTRATION_CORE = false;
    static constexpr int REGISTRATION_ORDER = 0;
    // The save key of the setting.
    static constexpr const char* SAVE_KEY = "haptic";

    std::string ModuleName() const override { return MODULE_NAME; }
    Platform::Routine InitAsync(Platform::GameObject& owner) override;
    void Unload() override;
};

} // namespace Orchardine
