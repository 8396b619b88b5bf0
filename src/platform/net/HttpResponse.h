#pragma once

#include <string>
#include <utility>
#include <vector>

namespace Orchardine::Platform
{

// The answer to one HTTP request, or why there is none.
struct HttpResponse
{
    enum class Result
    {
        Success,         // a complete answer arrived (any status code)
        ConnectionError, // no answer: refused, unreachable, timed out, cancelled
        ProtocolError    // an answer that is not valid HTTP
    };
    Result result = Result::ConnectionError;
    long status = 0;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    // What went wrong, for the log: the transfer's error, or the status line of a status of 400 or more.
    std::string error;

    bool IsSuccess() const { return result == Result::Success; }
};

} // namespace Orchardine::Platform
