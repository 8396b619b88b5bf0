#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace Orchardine
{

// The clock and date texts of save stamps. The clock is the engine's wall clock (Time::UtcNow),
// so tests and headless runs control it.
class SaveTime
{
public:
    // Whole seconds since 1970-01-01 UTC.
    static std::int64_t NowUnix();

    // The local date and time of a stamp, "MM/dd/yyyy HH:mm:ss"; stamps below 1 give the earliest
    // date, "01/01/0001 00:00:00".
    static std::string FormatGeneral(std::int64_t unixSeconds);
    // The same without seconds, "MM/dd/yyyy HH:mm".
    static std::string FormatGeneralShort(std::int64_t unixSeconds);

    static std::chrono::system_clock::time_point FromUnix(std::int64_t unixSeconds);
};

} // namespace Orchardine
