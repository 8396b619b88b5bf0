/*
 * Prints each message to stderr if the console settings let it through, then hands it to the
 * registered sinks. Info, Warning and Error all end in Write, which reads one process-wide state
 * that the sink and console setters change. One mutex guards that state; it is held while printing
 * but not while sinks run.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>

namespace Orchardine::Platform
{
namespace
{
struct LogState
{
    std::mutex mutex;
    std::vector<std::pair<int, Log::Sink>> sinks;
    int nextId = 1;
    LogLevel consoleLevel = LogLevel::Info;
    bool consoleEnabled = true;
};

LogState& State()
{
    // Built on first use, so code that logs during static initialization finds it ready.
    static LogState state;
    return state;
}
} // namespace

const char* ToString(LogLevel level)
{
    switch (level)
    {
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "?";
}

void Log::Info(std::string_view message)
{
    Write(LogLevel::Info, message);
}
void Log::Warning(std::string_view message)
{
    Write(LogLevel::Warning, message);
}
void Log::Error(std::string_view message)
{
    Write(LogLevel::Error, message);
}

void Log::Write(LogLevel level, std::string_view message)
{
    LogState& state = State();
    // Sinks are copied under the lock and called after its release: the mutex is not recursive, so
    // a sink that logs or adds a sink would otherwise deadlock.
    std::vector<Sink> sinks;
    {
        std::lock_guard lock(state.mutex);
        // Relies on LogLevel rising from Info to Error: with consoleLevel at Warning, Info is
        // skipped and Error is printed.
        if (state.consoleEnabled && level >= state.consoleLevel)
            std::fprintf(stderr, "%s: %.*s\n", ToString(level), static_cast<int>(message.size()),
                         message.data());
        sinks.reserve(state.sinks.size());
        for (auto& entry : state.sinks)
            sinks.push_back(entry.second);
    }
    for (auto& sink : sinks)
        sink(level, message);
}

int Log::AddSink(Sink sink)
{
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    int id = state.nextId++;
    state.sinks.emplace_back(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id)
{
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    std::erase_if(state.sinks, [id](const auto& entry) { return entry.first == id; });
}

void Log::SetConsoleLevel(LogLevel level)
{
    std::lock_guard lock(State().mutex);
    State().consoleLevel = level;
}

void Log::SetConsoleEnabled(bool enabled)
{
    std::lock_guard lock(State().mutex);
    State().consoleEnabled = enabled;
}

} // namespace Orchardine::Platform
