#pragma once

#include "platform/net/HttpRequest.h"
#include "platform/net/HttpResponse.h"

#include <cstddef>
#include <functional>

namespace Orchardine::Platform
{

// An asynchronous HTTP client. Every request sent is answered exactly once, unless it is cancelled:
// its callback runs on the thread that calls Poll() (the main loop, once per frame), never inside
// Send(). Thread-safe.
class IHttpClient
{
public:
    using Callback = std::function<void(const HttpResponse&)>;

    virtual ~IHttpClient() = default;

    // Starts the request; returns an id for Cancel.
    virtual int Send(HttpRequest request, Callback onDone) = 0;
    // Stops the request and drops its callback; nothing happens for a request already answered.
    virtual void Cancel(int id) = 0;
    // Runs the callbacks of the requests that have ended; returns how many ran.
    virtual int Poll() = 0;
    // Requests whose callback has not run yet.
    virtual std::size_t PendingCount() const = 0;
    // Stops every request in flight without waiting for its server; they and any later request are
    // answered with a connection error by Poll(). Returns promptly.
    virtual void Shutdown() = 0;
};

} // namespace Orchardine::Platform
