#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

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
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~ProbeServer()
    {
        server.stop();
        thread.join();
    }
    ProbeServer(const ProbeServer&) = delete;
    ProbeServer& operator=(const ProbeServer&) = delete;

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port) + "/probe"; }

    std::atomic<bool> healthy{false};
    std::atomic<int> requests{0};

private:
    httplib::Server server;
    int port = 0;
    std::thread thread;
};

} // namespace Orchardine::Testing
