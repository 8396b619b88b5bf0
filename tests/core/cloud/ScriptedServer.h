#pragma once

#include "support/HttpServerThread.h"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace Orchardine::Testing
{

// A stand-in back end on 127.0.0.1 that answers every download with the status and body it is
// given, can hold the answers back until Release(), and counts the uploads it gets (answering 200).
class ScriptedServer
{
public:
    ScriptedServer(int status, std::string body) : status(status), body(std::move(body))
    {
        server.Get(R"(/.*)",
                   [this](const httplib::Request&, httplib::Response& out)
                   {
                       std::unique_lock lock(mutex);
                       released.wait(lock, [this] { return !holding; });
                       out.status = this->status;
                       out.set_content(this->body, "application/json");
                   });
        server.Post(R"(/.*)", [this](const httplib::Request&, httplib::Response&) { ++uploads; });
        server.set_keep_alive_max_count(1); // no idle connection holds back the stop
        serving = std::make_unique<HttpServerThread>(server);
    }
    ~ScriptedServer() { Release(); } // a held answer goes, so that the server can stop
    ScriptedServer(const ScriptedServer&) = delete;
    ScriptedServer& operator=(const ScriptedServer&) = delete;

    std::string Url() const { return serving->Url(); }
    // Downloads wait until Release().
    void Hold()
    {
        std::lock_guard lock(mutex);
        holding = true;
    }
    void Release()
    {
        {
            std::lock_guard lock(mutex);
            holding = false;
        }
        released.notify_all();
    }

    std::atomic<int> uploads{0};

private:
    int status;
    std::string body;
    std::mutex mutex;
    std::condition_variable released;
    bool holding = false;
    httplib::Server server;
    std::unique_ptr<HttpServerThread> serving; // started once the routes are set
};

} // namespace Orchardine::Testing
