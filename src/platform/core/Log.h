#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Orchardine::Platform
{

enum class LogLevel
{
    Info,
    Warning,
    Error
};

// The engine log: every message goes to the console (unless muted) and to every sink.
// Thread-safe; sinks run on the thread that logs.
class Log
{
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // Returns an id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);

    // Messages below `level` are not printed to the console; sinks still get them.
    static void SetConsoleLevel(LogLevel level);
    static void SetConsoleEnabled(bool enabled);
};

const char* ToString(LogLevel level);

} // namespace Orchardine::Platform
