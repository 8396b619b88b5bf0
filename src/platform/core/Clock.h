#pragma once

#include <chrono>

namespace Orchardine::Platform
{

// The monotonic clock the main loop reads its frame times from.
class IClock
{
public:
    virtual ~IClock() = default;
    virtual double Seconds() = 0;
};

class SystemClock final : public IClock
{
public:
    double Seconds() override
    {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }
};

// A clock that moves only when told to; tests and headless runs step it by a fixed delta.
class ManualClock final : public IClock
{
public:
    double Seconds() override { return now; }
    void Advance(double seconds) { now += seconds; }

private:
    double now = 0;
};

} // namespace Orchardine::Platform
