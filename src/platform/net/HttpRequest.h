#pragma once

#include <string>
#include <utility>
#include <vector>

namespace Orchardine::Platform
{

// One HTTP request as a client sends it.
struct HttpRequest
{
    std::string method = "GET"; // HEAD, GET, POST, PUT, DELETE
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    double timeoutSeconds = 10.0; // the whole exchange, from connecting to the last byte
};

} // namespace Orchardine::Platform
