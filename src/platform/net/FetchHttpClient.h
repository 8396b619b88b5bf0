#pragma once

#include "platform/net/IHttpClient.h"

#include <map>
#include <utility>
#include <vector>

namespace Orchardine::Platform
{

// HTTP through the browser's Fetch API. Requests run in the browser's event loop; their answers wait
// for Poll() on the main loop. The browser decides what the page may reach (its own origin, or a
// server that allows it by CORS): an answer it withholds is a connection error. Redirects are not
// followed (the browser does not show where they lead, so they are protocol errors). The page has
// one thread, so there is nothing to lock.
class FetchHttpClient final : public IHttpClient
{
public:
    FetchHttpClient();
    ~FetchHttpClient() override;
    FetchHttpClient(const FetchHttpClient&) = delete;
    FetchHttpClient& operator=(const FetchHttpClient&) = delete;

    int Send(HttpRequest request, Callback onDone) override;
    void Cancel(int id) override;
    int Poll() override;
    std::size_t PendingCount() const override;
    void Shutdown() override;

    // An answer from the page's script: hands it to the client that sent the request, if it lives.
    static void Answer(int client, int id, HttpResponse response);

private:
    int clientId;
    int nextId = 1;
    bool stopped = false;
    std::map<int, Callback> callbacks;                 // requests not yet answered
    std::vector<std::pair<int, HttpResponse>> answers; // ended, for Poll
};

} // namespace Orchardine::Platform
