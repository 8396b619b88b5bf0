#pragma once

#include "platform/core/Log.h"

#include <mutex>
#include <string>
#include <vector>

namespace Orchardine::Platform
{

struct LogEntry
{
    LogLevel level;
    std::string message;
};

// Collects every log message while it lives; for tests and for the game's state snapshot.
class LogCapture
{
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogEntry> Entries() const;
    // Number of messages equal to `message` (at `level`, when given).
    int Count(std::string_view message) const;
    int Count(LogLevel level, std::string_view message) const;
    // Whether any message contains `fragment`.
    bool Contains(std::string_view fragment) const;
    void Clear();

private:
    mutable std::mutex mutex;
    std::vector<LogEntry> entries;
    int sinkId;
};

} // namespace Orchardine::Platform
