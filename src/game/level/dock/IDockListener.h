#pragma once

namespace Orchardine
{

// What the dock tells the level controller. An interface rather than the controller itself, so the
// dock builds and tests on its own.
class IDockListener
{
public:
    virtual ~IDockListener() = default;

    // A match has been cleared and the gap closed; the level may be won.
    virtual void OnMatchCompleted() = 0;
    // The dock is full with no match possible; the level is lost.
    virtual void OnSlotsFilled() = 0;
    // Board input on or off (the level controller's IsRaycastEnabled), while the extra slot comes in.
    virtual void SetRaycastEnabled(bool enabled) = 0;
};

} // namespace Orchardine
