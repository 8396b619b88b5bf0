#pragma once

#include <stdexcept>
#include <string>

namespace Orchardine
{

// A text that cannot be read as the asked type: not JSON, or a member of the wrong kind or range.
// The message names the member path ("VolumeDatas[1].Volume: expected a number, found a string").
class SaveJsonError : public std::runtime_error
{
public:
    SaveJsonError(std::string path, std::string reason)
        : std::runtime_error(path.empty() ? reason : path + ": " + reason), path(std::move(path)),
          reason(std::move(reason))
    {
    }

    const std::string& Path() const { return path; }
    const std::string& Reason() const { return reason; }

    // The same error one level up: `member` is the field name or the "[index]" that led here.
    SaveJsonError Within(const std::string& member) const
    {
        if (path.empty()) return {member, reason};
        return {member + (path.front() == '[' ? "" : ".") + path, reason};
    }

private:
    std::string path;
    std::string reason;
};

} // namespace Orchardine
