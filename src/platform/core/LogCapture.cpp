/*
 * Registers a sink on construction and appends each message it receives to a list that the queries
 * read. Messages may come from other threads, so the sink and the readers share one mutex.
 */
#include "platform/core/LogCapture.h"

namespace Orchardine::Platform
{

LogCapture::LogCapture()
{
    // The sink keeps the this pointer, so the object must stay at one address until the destructor
    // removes the sink.
    sinkId = Log::AddSink(
        [this](LogLevel level, std::string_view message)
        {
            std::lock_guard lock(mutex);
            entries.push_back({level, std::string(message)});
        });
}

LogCapture::~LogCapture()
{
    Log::RemoveSink(sinkId);
}

std::vector<LogEntry> LogCapture::Entries() const
{
    std::lock_guard lock(mutex);
    return entries;
}

int LogCapture::Count(std::string_view message) const
{
    std::lock_guard lock(mutex);
    int count = 0;
    for (const auto& entry : entries)
        if (entry.message == message) ++count;
    return count;
}

int LogCapture::Count(LogLevel level, std::string_view message) const
{
    std::lock_guard lock(mutex);
    int count = 0;
    for (const auto& entry : entries)
        if (entry.level == level && entry.message == message) ++count;
    return count;
}

bool LogCapture::Contains(std::string_view fragment) const
{
    std::lock_guard lock(mutex);
    // An empty fragment matches as soon as there is one entry.
    for (const auto& entry : entries)
        if (entry.message.find(fragment) != std::string::npos) return true;
    return false;
}

void LogCapture::Clear()
{
    std::lock_guard lock(mutex);
    entries.clear();
}

} // namespace Orchardine::Platform
