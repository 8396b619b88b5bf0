#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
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
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~ScriptedServer()
    {
        Release();
        server.stop();
        thread.join();
    }
    ScriptedServer(const ScriptedServer&) = delete;
    ScriptedServer& operator=(const ScriptedServer&) = delete;

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port); }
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
    int port = 0;
    std::thread thread;
};

} // namespace Orchardine::Testing
