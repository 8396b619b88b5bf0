#pragma once

#include "platform/net/IHttpClient.h"

#include <memory>

namespace Orchardine::Platform
{

// The process's HTTP client, shared by the modules that talk to servers (libcurl on the desktop, the Fetch
// API in a browser). The main loop hands out its answers every frame and shuts it down at the end of the run.
class HttpClient
{
public:
    // The shared client, created on first use.
    static std::shared_ptr<IHttpClient> Shared();
    // Runs the answers of the shared client; nothing when there is none.
    static void Poll();
    // Stops the shared client's requests in flight and forgets it; the next Shared() makes a new one.
    static void Shutdown();
};

} // namespace Orchardine::Platform
