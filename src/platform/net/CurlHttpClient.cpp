/*
 * Runs HTTP requests on one background thread and hands their answers to whichever thread calls
 * Poll. Send registers the callback and queues a Transfer; Run takes it from the queue, Start
 * gives it to libcurl, and Finish turns its end into an entry in the answers list. Poll matches
 * those entries with the callbacks still registered, so erasing a callback is what makes a request
 * count as cancelled. The queues and callbacks are shared under one mutex, while the running
 * transfers belong to the thread alone.
 */
#include "platform/net/CurlHttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace Orchardine::Platform
{
namespace
{
constexpr const char* SHUT_DOWN = "the HTTP client was shut down";

// One request on the transfer thread, with the buffers libcurl writes into.
struct Transfer
{
    int id = 0;
    HttpRequest request;
    HttpResponse response;
    std::string statusLine;
    curl_slist* headerList = nullptr;
    CURL* easy = nullptr;

    // The easy handle goes before the header list because it still points to that list. A transfer
    // that was added to the multi handle must be removed from it before it is destroyed.
    ~Transfer()
    {
        if (easy) curl_easy_cleanup(easy);
        curl_slist_free_all(headerList);
    }
};

// May be called many times for one body, so each piece is appended. Returning a count other than
// the one received would make libcurl abort the transfer.
size_t WriteBody(char* data, size_t size, size_t count, void* user)
{
    static_cast<Transfer*>(user)->response.body.append(data, size * count);
    return size * count;
}

// An all-blank text ends up empty: find_last_not_of then gives npos, and npos + 1 wraps to 0,
// which erases from the start.
std::string Trim(std::string text)
{
    text.erase(0, text.find_first_not_of(" \t"));
    text.erase(text.find_last_not_of(" \t\r\n") + 1);
    return text;
}

size_t WriteHeader(char* data, size_t size, size_t count, void* user)
{
    auto* transfer = static_cast<Transfer*>(user);
    std::string line(data, size * count);
    if (line.rfind("HTTP/", 0) == 0)
    {
        // A new status line (after an interim answer such as 100 Continue) starts the headers anew.
        transfer->statusLine = Trim(line);
        transfer->response.headers.clear();
        return size * count;
    }
    // Splits at the first colon, so a value may contain more of them; the blank line that ends the
    // headers has none and is skipped. Repeated headers stay separate entries.
    auto colon = line.find(':');
    if (colon != std::string::npos)
        transfer->response.headers.emplace_back(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
    return size * count;
}

// Codes not listed here, a time-out for instance, are reported as connection errors by Finish.
bool IsProtocolError(CURLcode code)
{
    return code == CURLE_WEIRD_SERVER_REPLY || code == CURLE_HTTP2 || code == CURLE_GOT_NOTHING ||
           code == CURLE_UNSUPPORTED_PROTOCOL || code == CURLE_RECV_ERROR;
}

// The result keeps its default, ConnectionError, and the status stays 0.
HttpResponse Failure(const std::string& error)
{
    HttpResponse response;
    response.error = error;
    return response;
}
} // namespace

struct CurlHttpClient::State
{
    // Guards stopping, nextId and the four containers below.
    mutable std::mutex mutex;
    // Made before the thread starts and cleaned up after it ends. While the thread runs, other
    // threads touch it only through curl_multi_wakeup, which libcurl allows from any thread.
    CURLM* multi = nullptr;
    std::thread thread;
    bool stopping = false;
    int nextId = 1;
    std::map<int, Callback> callbacks;                 // requests not yet answered
    std::deque<std::unique_ptr<Transfer>> incoming;    // sent, not yet started
    std::vector<int> cancelled;                        // to stop on the transfer thread
    std::vector<std::pair<int, HttpResponse>> answers; // ended, for Poll

    void Run();
    void Start(std::unique_ptr<Transfer> transfer, std::map<CURL*, std::unique_ptr<Transfer>>& active);
    void Finish(Transfer& transfer, CURLcode code);
};

// Called by Run with the mutex held, so it may write to answers directly. Either the transfer ends
// up in `active`, or a failure is queued and the transfer is freed on return.
void CurlHttpClient::State::Start(std::unique_ptr<Transfer> transfer,
                                  std::map<CURL*, std::unique_ptr<Transfer>>& active)
{
    CURL* easy = curl_easy_init();
    if (!easy)
    {
        answers.emplace_back(transfer->id, Failure("curl_easy_init failed"));
        return;
    }
    transfer->easy = easy;
    const HttpRequest& request = transfer->request;
    for (const auto& [name, value] : request.headers)
        transfer->headerList = curl_slist_append(transfer->headerList, (name + ": " + value).c_str());

    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    // Without this libcurl may use signals for time-outs, which does not suit a program with
    // several threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // 2.5 seconds become 2500 ms; to libcurl 0 means no limit.
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeoutSeconds * 1000.0));
    // Any other scheme ends as CURLE_UNSUPPORTED_PROTOCOL, which counts as a protocol error.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, WriteBody);
    // libcurl keeps this raw pointer. It stays valid when the unique_ptr moves into `active`,
    // since the Transfer itself does not move.
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, WriteHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
    if (request.method == "HEAD")
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    else if (request.method == "POST" || request.method == "PUT")
    {
        // The body goes at once: waiting for a "100 Continue" only costs a round trip.
        transfer->headerList = curl_slist_append(transfer->headerList, "Expect:");
        // POSTFIELDS makes the request a POST; the custom name turns it into a PUT where needed
        // while the body is sent the same way.
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
        // libcurl does not copy these bytes, so the request must stay unchanged in the Transfer
        // until the transfer ends. The explicit size lets the body contain zero bytes.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    }
    else if (request.method != "GET")
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    // Set after the last append, because the first append is what creates the list's head.
    if (transfer->headerList) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headerList);

    if (curl_multi_add_handle(multi, easy) != CURLM_OK)
    {
        answers.emplace_back(transfer->id, Failure("curl_multi_add_handle failed"));
        return;
    }
    active.emplace(easy, std::move(transfer));
}

// Needs the mutex held, as it adds to answers. A 404 is still a Success here, with an error such
// as "HTTP/1.1 404 Not Found"; a failed transfer keeps status 0. The response is moved out, so the
// transfer is of no use afterwards.
void CurlHttpClient::State::Finish(Transfer& transfer, CURLcode code)
{
    HttpResponse& response = transfer.response;
    if (code == CURLE_OK)
    {
        response.result = HttpResponse::Result::Success;
        curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &response.status);
        if (response.status >= 400) response.error = transfer.statusLine;
    }
    else
    {
        response.result = IsProtocolError(code) ? HttpResponse::Result::ProtocolError
                                                : HttpResponse::Result::ConnectionError;
        response.error = curl_easy_strerror(code);
    }
    answers.emplace_back(transfer.id, std::move(response));
}

void CurlHttpClient::State::Run()
{
    // Local to the transfer thread, so it is used without the lock.
    std::map<CURL*, std::unique_ptr<Transfer>> active;
    for (;;)
    {
        {
            std::lock_guard lock(mutex);
            if (stopping) break;
            while (!incoming.empty())
            {
                std::unique_ptr<Transfer> transfer = std::move(incoming.front());
                incoming.pop_front();
                Start(std::move(transfer), active);
            }
            for (int id : cancelled)
            {
                auto it = std::find_if(active.begin(), active.end(),
                                       [id](const auto& entry) { return entry.second->id == id; });
                // The request may have ended between the Cancel call and this pass; Poll then
                // drops its answer for want of a callback.
                if (it == active.end()) continue;
                curl_multi_remove_handle(multi, it->first);
                active.erase(it);
            }
            cancelled.clear();
        }
        // Network work runs without the lock, so Send, Cancel and Poll do not wait for it.
        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left))
        {
            if (message->msg != CURLMSG_DONE) continue;
            auto it = active.find(message->easy_handle);
            if (it == active.end()) continue;
            curl_multi_remove_handle(multi, it->first);
            {
                std::lock_guard lock(mutex);
                Finish(*it->second, message->data.result);
            }
            active.erase(it);
        }
        // Sleeps until a socket is ready, a wakeup arrives or a second passes. A wakeup sent just
        // before this call is remembered and ends it at once, so a request queued meanwhile is not
        // left waiting.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }

    // Requests running or still queued get a failure each, so that a later Poll can answer them.
    std::lock_guard lock(mutex);
    for (auto& [easy, transfer] : active)
    {
        curl_multi_remove_handle(multi, easy);
        answers.emplace_back(transfer->id, Failure(SHUT_DOWN));
    }
    for (auto& transfer : incoming)
        answers.emplace_back(transfer->id, Failure(SHUT_DOWN));
    incoming.clear();
}

CurlHttpClient::CurlHttpClient() : state(std::make_unique<State>())
{
    curl_global_init(CURL_GLOBAL_DEFAULT); // counted: each client pairs it with its own cleanup
    state->multi = curl_multi_init();
    // Started last, since Run uses the multi handle from its first pass.
    state->thread = std::thread([s = state.get()] { s->Run(); });
}

CurlHttpClient::~CurlHttpClient()
{
    // Joins the thread first: the multi handle must not be freed while Run may use it.
    Shutdown();
    curl_multi_cleanup(state->multi);
    curl_global_cleanup();
}

int CurlHttpClient::Send(HttpRequest request, Callback onDone)
{
    std::lock_guard lock(state->mutex);
    int id = state->nextId++;
    // Registered even after a shutdown, because Poll finds the callback by id and delivers the
    // failure through it.
    state->callbacks.emplace(id, std::move(onDone));
    if (state->stopping)
    {
        state->answers.emplace_back(id, Failure(SHUT_DOWN));
        return id;
    }
    auto transfer = std::make_unique<Transfer>();
    transfer->id = id;
    transfer->request = std::move(request);
    state->incoming.push_back(std::move(transfer));
    curl_multi_wakeup(state->multi);
    return id;
}

void CurlHttpClient::Cancel(int id)
{
    std::lock_guard lock(state->mutex);
    // No callback means the request was answered, cancelled before or never sent.
    if (state->callbacks.erase(id) == 0) return;
    auto& incoming = state->incoming;
    auto queued = std::find_if(incoming.begin(), incoming.end(),
                               [id](const auto& transfer) { return transfer->id == id; });
    // Still queued, so libcurl has not seen it and the thread need not be told.
    if (queued != incoming.end())
    {
        incoming.erase(queued);
        return;
    }
    state->cancelled.push_back(id);
    curl_multi_wakeup(state->multi);
}

int CurlHttpClient::Poll()
{
    std::vector<std::pair<Callback, HttpResponse>> ready;
    {
        std::lock_guard lock(state->mutex);
        for (auto& [id, response] : state->answers)
        {
            auto it = state->callbacks.find(id);
            if (it == state->callbacks.end()) continue; // cancelled
            ready.emplace_back(std::move(it->second), std::move(response));
            state->callbacks.erase(it);
        }
        state->answers.clear();
    }
    // Callbacks run after the lock is released, so they may call Send or Cancel without deadlock.
    // They have already left the map, so PendingCount no longer includes them.
    for (auto& [callback, response] : ready)
        if (callback) callback(response);
    return static_cast<int>(ready.size());
}

std::size_t CurlHttpClient::PendingCount() const
{
    std::lock_guard lock(state->mutex);
    return state->callbacks.size();
}

void CurlHttpClient::Shutdown()
{
    {
        std::lock_guard lock(state->mutex);
        if (state->stopping) return;
        state->stopping = true;
    }
    curl_multi_wakeup(state->multi);
    // Joined outside the lock, because Run takes the mutex once more to queue the last failures.
    if (state->thread.joinable()) state->thread.join();
}

} // namespace Orchardine::Platform
