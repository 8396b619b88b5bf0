#pragma once

#include <chrono>
#include <cstdint>
#include <ratio>
#include <string>

namespace Orchardine
{

// A time span and a date (a UTC instant) in ticks of 100 ns, the resolution of the save records'
// binary dates. The range covers the years 0001 to 9999 and more, so a date that was never set
// (0001-01-01) still subtracts from now without overflow.
using TimeSpan = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
using DateTime = std::chrono::time_point<std::chrono::system_clock, TimeSpan>;

// The wall clock, the binary date form of save records and the duration texts.
class TimeUtils
{
public:
    // Ticks from 0001-01-01 00:00 to 1970-01-01 00:00 (UTC).
    static constexpr std::int64_t EPOCH_TICKS = 621'355'968'000'000'000;
    // The last tick of 9999-12-31, the latest date the binary form holds.
    static constexpr std::int64_t MAX_TICKS = 3'155'378'975'999'999'999;
    // The longest span made from seconds (10 000 years); longer ones are cut to it.
    static constexpr double MAX_SPAN_SECONDS = 10'000.0 * 365.25 * 24 * 3600;

    // The engine's wall clock (Time::UtcNow, which tests and scripts can move).
    static DateTime Now();

    // A span of `seconds`, cut to +-MAX_SPAN_SECONDS (NaN gives 0).
    static TimeSpan Seconds(double seconds);
    static double TotalSeconds(TimeSpan span) { return std::chrono::duration<double>(span).count(); }

    // The 64-bit binary form of a local date: bit 63 set, the low 62 bits the instant as UTC ticks
    // since 0001-01-01; 0001-01-01 00:00 itself (a date never set) is 0. Dates outside 0001..9999
    // are cut to that range.
    static std::int64_t ToBinary(DateTime date);
    // Reads the binary form back; 0 (never set) is 0001-01-01 00:00.
    static DateTime FromBinary(std::int64_t binary);

    // Whole components of a span, truncated towards zero as a clock shows them.
    static std::int64_t TotalHours(TimeSpan span);
    static std::int64_t TotalMinutes(TimeSpan span);
    static std::int64_t WholeSeconds(TimeSpan span);
    static int HoursComponent(TimeSpan span) { return static_cast<int>(TotalHours(span) % 24); }
    static int MinutesComponent(TimeSpan span) { return static_cast<int>(TotalMinutes(span) % 60); }
    static int SecondsComponent(TimeSpan span) { return static_cast<int>(WholeSeconds(span) % 60); }

    // `formatRule` with "{ss}", "{mm}", "{hh}" replaced by the whole total seconds, minutes and
    // hours of `durationInMinutes`, then "{s}", "{m}", "{h}" by the seconds, minutes and hours
    // components; other text stays ("{hh} hr" gives "1 hr" for 90 minutes).
    static std::string GetFormatedTime(float durationInMinutes, const std::string& formatRule);

    // A number written with at least two digits ("05", "59", "125").
    static std::string TwoDigits(std::int64_t value);
};

} // namespace Orchardine
