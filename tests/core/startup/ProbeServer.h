#pragma once

#include "support/HttpServerThread.h"

#include <httplib.h>

#include <atomic>
#include <memory>
#include <string>

namespace Orchardine::Testing
{

// A connectivity probe target on 127.0.0.1 that answers 503 until it is made healthy, and counts
// the requests it gets (HEAD is served by the GET handler).
class ProbeServer
{
public:
    ProbeServer()
    {
        server.Get("/probe",
                   [this](const httplib::Request&, httplib::Response& response)
                   {
                       ++requests;
                       response.status = healthy ? 200 : 503;
                   });
        serving = std::make_unique<HttpServerThread>(server);
    }
    ProbeServer(const ProbeServer&) = delete;
    ProbeServer& operator=(const ProbeServer&) = delete;

    std::string Url() const { return serving->Url() + "/probe"; }

    std::atomic<bool> healthy{false};
    std::atomic<int> requests{0};

private:
    httplib::Server server;
    std::unique_ptr<HttpServerThread> serving; // started once the routes are set
};

} // namespace Orchardine::Testing
