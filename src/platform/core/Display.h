#pragma once

namespace Orchardine::Platform
{

// Display settings the game asks for and the display's facts, filled in by the window backend.
class Display
{
public:
    static inline int targetFrameRate = 60;
    static inline int sleepTimeout = -1; // -1: never sleep
    static inline int refreshRateNumerator = 60;
    static inline int refreshRateDenominator = 1;
};

} // namespace Orchardine::Platform
