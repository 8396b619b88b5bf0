#pragma once

#include "platform/core/Component.h"

namespace Orchardine
{

// Turns its object clockwise on the screen at a steady rate of real time, so that a busy indicator
// also turns while the game is frozen.
class SpinnerBehavior : public Platform::Component
{
public:
    float degreesPerSecond = 180.0f;

protected:
    void Update() override;
};

} // namespace Orchardine
