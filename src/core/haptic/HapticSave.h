#pragma once

namespace Orchardine
{

// Whether the player wants vibration; kept under the key "haptic".
class HapticSave
{
public:
    bool IsActive = true;

    void OnBeforeSave() {}
};

} // namespace Orchardine
