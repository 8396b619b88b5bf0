/*
 * Holds one client for the whole process behind a mutex, made by the first Shared call for the
 * platform at hand.
 */
#include "platform/net/HttpClient.h"

#ifdef __EMSCRIPTEN__
#include "platform/net/FetchHttpClient.h"
#else
#include "platform/net/CurlHttpClient.h"
#endif

#include <mutex>

namespace Orchardine::Platform
{
namespace
{
struct SharedState
{
    std::mutex mutex;
    std::shared_ptr<IHttpClient> client;
};

SharedState& State()
{
    static SharedState state;
    return state;
}

// Hands out a copy of the pointer, so Poll runs callbacks without the lock and they may call
// Shared themselves.
std::shared_ptr<IHttpClient> Current()
{
    std::lock_guard lock(State().mutex);
    return State().client;
}
} // namespace

std::shared_ptr<IHttpClient> HttpClient::Shared()
{
    std::lock_guard lock(State().mutex);
#ifdef __EMSCRIPTEN__
    if (!State().client) State().client = std::make_shared<FetchHttpClient>();
#else
    if (!State().client) State().client = std::make_shared<CurlHttpClient>();
#endif
    return State().client;
}

void HttpClient::Poll()
{
    if (auto client = Current()) client->Poll();
}

void HttpClient::Shutdown()
{
    std::shared_ptr<IHttpClient> client;
    {
        std::lock_guard lock(State().mutex);
        // Taken out under the lock but stopped after it, so other callers do not wait for the
        // shutdown.
        client.swap(State().client);
    }
    if (client) client->Shutdown();
}

} // namespace Orchardine::Platform
