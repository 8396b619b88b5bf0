/*
 * Applies the screen settings to the display in one pass, without waiting for anything.
 */
#include "core/startup/ScreenInitModule.h"

#include "platform/core/Display.h"

namespace Orchardine
{

int ScreenInitModule::ChooseFrameRate(int numerator, int denominator) const
{
    // Integer division drops the fraction: 60000 over 1001 gives 59. A zero in either part falls
    // through to defaultFrameRate.
    if (setFrameRateAutomatically && numerator != 0 && denominator != 0) return numerator / denominator;
    return static_cast<int>(defaultFrameRate);
}

Platform::Routine ScreenInitModule::InitAsync(Platform::GameObject& /*owner*/)
{
    Platform::Display::sleepTimeout = sleepTimeout;
    Platform::Display::targetFrameRate =
        ChooseFrameRate(Platform::Display::refreshRateNumerator, Platform::Display::refreshRateDenominator);
    co_return;
}

} // namespace Orchardine
