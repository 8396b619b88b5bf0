#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace Orchardine::Platform
{

struct HttpRequest
{
    std::string method = "GET"; // HEAD, GET, POST, PUT, DELETE
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    double timeoutSeconds = 10.0;
};

struct HttpResponse
{
    enum class Result
    {
        Success,         // a complete answer arrived (any status code)
        ConnectionError, // no answer: refused, unreachable, timed out
        ProtocolError    // an answer that is not valid HTTP
    };
    Result result = Result::ConnectionError;
    long status = 0;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string error; // what went wrong, for the log

    bool IsSuccess() const { return result == Result::Success; }
};

// Asynchronous HTTP through libcurl on a few worker threads. Every answer is handed to its callback
// on the thread that calls Poll() — the main loop, once per frame.
class HttpClient
{
public:
    using Callback = std::function<void(const HttpResponse&)>;

    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // The client the game uses; created on first use.
    static HttpClient& Shared();

    // Queues the request; returns an id for Cancel.
    int Send(HttpRequest request, Callback onDone);
    // Drops the callback of a pending request (the transfer may still finish).
    void Cancel(int id);
    // Runs the callbacks of finished requests; returns how many ran.
    int Poll();
    size_t PendingCount() const;

private:
    struct Job
    {
        int id;
        HttpRequest request;
        Callback callback;
    };
    struct Done
    {
        int id;
        HttpResponse response;
    };

    void WorkerLoop();
    static HttpResponse Perform(const HttpRequest& request);

    mutable std::mutex mutex;
    std::condition_variable wake;
    std::deque<Job> queue;
    std::vector<Done> done;
    std::vector<std::pair<int, Callback>> callbacks;
    int nextId = 1;
    bool stopping = false;
    std::vector<std::thread> workers; // a slow request does not hold back the others
};

} // namespace Orchardine::Platform
