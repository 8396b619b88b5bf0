#pragma once

#include "core/startup/InitModule.h"

namespace Orchardine
{

enum class AllowedFrameRates
{
    Rate30 = 30,
    Rate60 = 60,
    Rate90 = 90,
    Rate120 = 120
};

// Sets the display's sleep timeout and the target frame rate.
class ScreenInitModule : public InitModule
{
public:
    bool setFrameRateAutomatically = false;
    AllowedFrameRates defaultFrameRate = AllowedFrameRates::Rate60;
    int sleepTimeout = -1;

    std::string ModuleName() const override { return "Screen Settings"; }
    Platform::Routine InitAsync(Platform::GameObject& owner) override;
    // The frame rate the module picks for the display's refresh rate.
    int ChooseFrameRate(int numerator, int denominator) const;
};

} // namespace Orchardine
