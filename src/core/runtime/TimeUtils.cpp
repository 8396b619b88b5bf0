/*
 * Turns spans and dates into 100 ns ticks, packs dates for saving and writes durations as text.
 * ToBinary and FromBinary shift between the 1970 epoch of DateTime and the year 0001 epoch of the
 * stored form, so their constants must stay matched. GetFormatedTime goes through Seconds and
 * shares its limits and NaN handling.
 */
#include "core/runtime/TimeUtils.h"

#include "platform/core/Time.h"

#include <algorithm>
#include <cmath>

namespace Orchardine
{
namespace
{
constexpr std::uint64_t LOCAL_KIND_BIT = std::uint64_t{1} << 63;
// MAX_TICKS is below 2^62, so the instant fits in these bits and the mask drops just the top two.
constexpr std::uint64_t TICKS_MASK = (std::uint64_t{1} << 62) - 1;

void ReplaceAll(std::string& text, const std::string& token, const std::string& value)
{
    for (std::size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + value.size()))
        text.replace(at, token.size(), value);
}
} // namespace

DateTime TimeUtils::Now()
{
    return std::chrono::time_point_cast<TimeSpan>(Platform::Time::UtcNow());
}

TimeSpan TimeUtils::Seconds(double seconds)
{
    // Tested first, because clamp passes NaN through and rounding NaN gives no usable number.
    if (std::isnan(seconds)) return TimeSpan::zero();
    seconds = std::clamp(seconds, -MAX_SPAN_SECONDS, MAX_SPAN_SECONDS);
    return TimeSpan(static_cast<std::int64_t>(std::llround(seconds * 1e7)));
}

std::int64_t TimeUtils::ToBinary(DateTime date)
{
    // Cut before the shift, so the sum stays within 0 to MAX_TICKS and cannot overflow.
    std::int64_t ticks =
        std::clamp<std::int64_t>(date.time_since_epoch().count(), -EPOCH_TICKS, MAX_TICKS - EPOCH_TICKS) +
        EPOCH_TICKS;
    if (ticks == 0) return 0; // never set
    return static_cast<std::int64_t>(LOCAL_KIND_BIT | static_cast<std::uint64_t>(ticks));
}

DateTime TimeUtils::FromBinary(std::int64_t binary)
{
    std::int64_t ticks = static_cast<std::int64_t>(static_cast<std::uint64_t>(binary) & TICKS_MASK);
    // 62 bits can hold more than MAX_TICKS, so a larger stored value is cut to the latest date.
    ticks = std::min(ticks, MAX_TICKS);
    return DateTime(TimeSpan(ticks - EPOCH_TICKS));
}

std::int64_t TimeUtils::TotalHours(TimeSpan span)
{
    return std::chrono::duration_cast<std::chrono::hours>(span).count();
}

std::int64_t TimeUtils::TotalMinutes(TimeSpan span)
{
    return std::chrono::duration_cast<std::chrono::minutes>(span).count();
}

std::int64_t TimeUtils::WholeSeconds(TimeSpan span)
{
    return std::chrono::duration_cast<std::chrono::seconds>(span).count();
}

std::string TimeUtils::GetFormatedTime(float durationInMinutes, const std::string& formatRule)
{
    TimeSpan span = Seconds(static_cast<double>(durationInMinutes) * 60.0);
    std::string text = formatRule;
    // The braces keep the tokens apart: "{s}" does not match inside "{ss}". For 90 minutes
    // "{h}:{m}" gives "1:30" and "{mm}" gives "90".
    ReplaceAll(text, "{ss}", std::to_string(WholeSeconds(span)));
    ReplaceAll(text, "{mm}", std::to_string(TotalMinutes(span)));
    ReplaceAll(text, "{hh}", std::to_string(TotalHours(span)));
    ReplaceAll(text, "{s}", std::to_string(SecondsComponent(span)));
    ReplaceAll(text, "{m}", std::to_string(MinutesComponent(span)));
    ReplaceAll(text, "{h}", std::to_string(HoursComponent(span)));
    return text;
}

std::string TimeUtils::TwoDigits(std::int64_t value)
{
    // The sign is set aside so that padding counts digits alone: -5 gives "-05".
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
    return value < 0 ? "-" + digits : digits;
}

} // namespace Orchardine
