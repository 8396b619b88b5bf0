#pragma once

#include "orchardine-cloud/ICloudStore.h"

#include <cstddef>
#include <memory>
#include <string>

namespace httplib
{
class Server;
struct Request;
struct Response;
} // namespace httplib

namespace Orchardine::Cloud
{

// The back end's HTTP face, speaking the game's cloud save protocol on /USER_ID/FILE_NAME:
// GET answers {"json", "metadata"} (404 when there is none), POST takes the same body and stores
// it only when its stamp is strictly newer than the stored one (409 otherwise; a repeated upload
// of the stored save is 200), DELETE removes it (404 when there is none). The id and the name are
// checked (letters, digits, "-" and "_", bounded length) before any use; bodies are limited to
// MAX_BODY_BYTES; errors are 400 with {"error": text}. A storage failure is 500 and is logged,
// the user id shortened. No state besides the store, so any number of servers can share one.
class CloudServer
{
public:
    static constexpr std::size_t MAX_BODY_BYTES = 1024 * 1024;
    static constexpr int LISTEN_BACKLOG = 1024; // connections the kernel queues before they are served

    // Serves `store` with `threads` worker threads.
    CloudServer(ICloudStore& store, int threads);
    ~CloudServer();
    CloudServer(const CloudServer&) = delete;
    CloudServer& operator=(const CloudServer&) = delete;

    // Binds to `host` and `port` (0 picks a free one); the port, or -1 when it cannot be bound.
    int Bind(const std::string& host, int port);
    // Serves until Stop(); false when it could not.
    bool Listen();
    // Ends Listen(); any thread. Stopping a server that has not started listening yet does nothing.
    void Stop();
    bool IsRunning() const;

private:
    enum class Method
    {
        Get,
        Post,
        Delete
    };
    void Handle(Method method, const httplib::Request& request, httplib::Response& response);

    ICloudStore& store;
    std::unique_ptr<httplib::Server> server;
    int listenSocket = -1;
};

} // namespace Orchardine::Cloud
