/*
 * Reads the engine clock as whole seconds and turns such stamps into local date texts or clock
 * time points, with a fixed earliest value for stamps below 1.
 */
#include "core/save/SaveTime.h"

#include "platform/core/Time.h"

#include <ctime>

namespace Orchardine
{
namespace
{
// `earliest` must have the layout of `pattern`, as it also stands in when the local time cannot be
// computed.
std::string Format(std::int64_t unixSeconds, const char* pattern, const char* earliest)
{
    if (unixSeconds < 1) return earliest;
    std::time_t time = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    if (!localtime_r(&time, &local)) return earliest;
    // The longer pattern takes 19 characters with a four-digit year, well within the buffer.
    char buffer[64];
    size_t length = std::strftime(buffer, sizeof buffer, pattern, &local);
    return std::string(buffer, length);
}
} // namespace

std::int64_t SaveTime::NowUnix()
{
    using namespace std::chrono;
    return duration_cast<seconds>(Platform::Time::UtcNow().time_since_epoch()).count();
}

std::string SaveTime::FormatGeneral(std::int64_t unixSeconds)
{
    return Format(unixSeconds, "%m/%d/%Y %H:%M:%S", "01/01/0001 00:00:00");
}

std::string SaveTime::FormatGeneralShort(std::int64_t unixSeconds)
{
    return Format(unixSeconds, "%m/%d/%Y %H:%M", "01/01/0001 00:00");
}

std::chrono::system_clock::time_point SaveTime::FromUnix(std::int64_t unixSeconds)
{
    using Clock = std::chrono::system_clock;
    // Zero gives the clock's minimum, not 1970, so it sorts before positive stamps.
    if (unixSeconds < 1) return Clock::time_point::min();
    // A stamp beyond the clock's range (a few hundred years) would overflow the conversion.
    if (unixSeconds > std::chrono::duration_cast<std::chrono::seconds>(Clock::duration::max()).count())
        return Clock::time_point::max();
    return Clock::time_point(std::chrono::seconds(unixSeconds));
}

} // namespace Orchardine
