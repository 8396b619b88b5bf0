#pragma once

#include <httplib.h>

#include <chrono>
#include <string>
#include <thread>

namespace Orchardine::Testing
{

// Serves an httplib server on 127.0.0.1, on a free port, on a thread of its own, from construction
// (when it already listens) to destruction (when it has stopped).
class HttpServerThread
{
public:
    explicit HttpServerThread(httplib::Server& server) : server(server)
    {
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { this->server.listen_after_bind(); });
        while (!server.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~HttpServerThread()
    {
        server.stop();
        thread.join();
    }
    HttpServerThread(const HttpServerThread&) = delete;
    HttpServerThread& operator=(const HttpServerThread&) = delete;

    int Port() const { return port; }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port); }

private:
    httplib::Server& server;
    int port = 0;
    std::thread thread;
};

} // namespace Orchardine::Testing
