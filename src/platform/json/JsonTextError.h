#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

namespace Orchardine::Platform
{

// A text that is not one JSON value: where the reading stopped (the member path, "levels[2].timer",
// empty at the top; line and column from 1) and why, in the JSON library's words.
class JsonTextError : public std::runtime_error
{
public:
    JsonTextError(std::string path, std::size_t line, std::size_t column, std::string reason)
        : std::runtime_error(reason), path(std::move(path)), line(line), column(column),
          reason(std::move(reason))
    {
    }

    const std::string& Path() const { return path; }
    std::size_t Line() const { return line; }
    std::size_t Column() const { return column; }
    // "number overflow parsing '1e400' at line 1, column 12", "syntax error ... at line 3, column 6: ...".
    const std::string& Reason() const { return reason; }

private:
    std::string path;
    std::size_t line;
    std::size_t column;
    std::string reason;
};

} // namespace Orchardine::Platform
