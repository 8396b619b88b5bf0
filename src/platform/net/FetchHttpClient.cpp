/*
 * Sends HTTP requests through the browser's fetch and keeps their answers until Poll. Send
 * registers a callback and calls the script in StartFetch; when the exchange ends, the script
 * calls OrchardineFetchDone, which builds an HttpResponse and passes it to Answer. Client and
 * request travel through the script as two numbers, so an answer that comes after its client is
 * gone finds no entry and is dropped. A table on the script side holds the requests in flight, and
 * removing an entry there silences that request.
 */
#include "platform/net/FetchHttpClient.h"

#include <emscripten.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>

namespace Orchardine::Platform
{
namespace
{
constexpr const char* SHUT_DOWN = "the HTTP client was shut down";

// Clients by number, entered by the constructor and removed by the destructor.
std::map<int, FetchHttpClient*>& Clients()
{
    static std::map<int, FetchHttpClient*> clients;
    return clients;
}

HttpResponse Failure(const std::string& error)
{
    HttpResponse response;
    response.error = error;
    return response;
}

// Starts one request; its end calls OrchardineFetchDone with the result (0 an answer, 1 no answer,
// 2 a redirect), the status, the body, the headers (a line each) and what went wrong.
// clang-format off
EM_JS(void, StartFetch, (int client, int id, const char* method, const char* url, const char* headers,
                         const char* body, int bodyLength, double timeoutSeconds), {
    var requests = Module['httpRequests'] || (Module['httpRequests'] = {});
    var key = client + ':' + id;
    var controller = new AbortController();
    var timedOut = false;
    var timer = timeoutSeconds > 0 ? setTimeout(function() {
        // The entry stays in the table, unlike in AbortFetch, so the rejection that follows is
        // still reported, as a time-out.
        timedOut = true;
        controller.abort();
    }, timeoutSeconds * 1000) : 0;
    requests[key] = controller;
    var init = {
        method: UTF8ToString(method),
        headers: JSON.parse(UTF8ToString(headers)),
        redirect: 'manual',
        cache: 'no-store',
        signal: controller.signal
    };
    if (bodyLength > 0) init.body = HEAPU8.slice(body, body + bodyLength);
    var toC = function(text) {
        // One byte more than the text for the closing zero.
        var size = lengthBytesUTF8(text) + 1;
        var pointer = _malloc(size);
        stringToUTF8(text, pointer, size);
        return pointer;
    };
    var finish = function(result, status, bytes, headerText, error) {
        // The timer runs until here, so the limit covers reading the body as well as waiting for
        // the headers.
        clearTimeout(timer);
        if (requests[key] !== controller) return; // cancelled
        delete requests[key];
        // The extra byte keeps the allocation from being zero bytes long when the body is empty.
        var data = _malloc(bytes.length + 1);
        HEAPU8.set(bytes, data);
        var headerPointer = toC(headerText);
        var errorPointer = toC(error);
        _OrchardineFetchDone(client, id, result, status, data, bytes.length, headerPointer, errorPointer);
        _free(data);
        _free(headerPointer);
        _free(errorPointer);
    };
    var empty = new Uint8Array(0);
    fetch(UTF8ToString(url), init).then(function(response) {
        // The browser hides the status and headers of such an answer, so it is reported with
        // status 0 and no body.
        if (response.type === 'opaqueredirect') return finish(2, 0, empty, "", 'a redirect, which is not followed');
        var headerText = "";
        response.headers.forEach(function(value, name) { headerText += name + ': ' + value + '\n'; });
        return response.arrayBuffer().then(function(buffer) {
            finish(0, response.status, new Uint8Array(buffer), headerText,
                   response.status >= 400 ? response.status + ' ' + response.statusText : "");
        });
    }).catch(function(error) {
        // Reached when no answer came, when reading the body failed and when the timer aborted the
        // request.
        finish(1, 0, empty, "", timedOut ? 'timed out after ' + timeoutSeconds + ' s' : String(error));
    });
});

EM_JS(void, AbortFetch, (int client, int id), {
    var requests = Module['httpRequests'] || {};
    var key = client + ':' + id;
    if (requests[key])
    {
        // The rejection caused by abort is handled later, after the entry is deleted, so finish
        // returns without calling back.
        requests[key].abort();
        delete requests[key];
    }
});
// clang-format on
} // namespace

// C linkage and the keep-alive mark leave the function in the output under a name the script can
// call. The pointers are freed as soon as it returns, so everything is copied here.
extern "C" EMSCRIPTEN_KEEPALIVE void OrchardineFetchDone(int client, int id, int result, int status,
                                                         const char* body, int bodyLength,
                                                         const char* headers, const char* error)
{
    HttpResponse response;
    response.result = result == 0   ? HttpResponse::Result::Success
                      : result == 2 ? HttpResponse::Result::ProtocolError
                                    : HttpResponse::Result::ConnectionError;
    response.status = status;
    // Assigned by length, since a body may contain zero bytes.
    response.body.assign(body, std::size_t(bodyLength));
    response.error = error;
    std::string lines = headers;
    for (std::size_t start = 0, end; (end = lines.find('\n', start)) != std::string::npos; start = end + 1)
    {
        std::string line = lines.substr(start, end - start);
        // The first ": " splits the line, so "a: b: c" gives the name "a" and the value "b: c".
        auto colon = line.find(": ");
        if (colon != std::string::npos)
            response.headers.emplace_back(line.substr(0, colon), line.substr(colon + 2));
    }
    FetchHttpClient::Answer(client, id, std::move(response));
}

FetchHttpClient::FetchHttpClient()
{
    static int nextClient = 1;
    // Numbers are not reused for a later client, so a late answer cannot reach the wrong one.
    clientId = nextClient++;
    Clients()[clientId] = this;
}

FetchHttpClient::~FetchHttpClient()
{
    Shutdown();
    Clients().erase(clientId);
}

void FetchHttpClient::Answer(int client, int id, HttpResponse response)
{
    auto it = Clients().find(client);
    // After a shutdown the pending requests already have an answer queued, and a second one must
    // not follow.
    if (it == Clients().end() || it->second->stopped) return;
    it->second->answers.emplace_back(id, std::move(response));
}

int FetchHttpClient::Send(HttpRequest request, Callback onDone)
{
    int id = nextId++;
    callbacks.emplace(id, std::move(onDone));
    if (stopped)
    {
        answers.emplace_back(id, Failure(SHUT_DOWN));
        return id;
    }
    // Becomes a JSON array of [name, value] pairs, a form that fetch accepts as headers.
    std::string headers = nlohmann::json(request.headers).dump();
    // The script copies the strings and the body before it returns, so `request` and `headers` may
    // end with this call.
    StartFetch(clientId, id, request.method.c_str(), request.url.c_str(), headers.c_str(),
               request.body.data(), int(request.body.size()), request.timeoutSeconds);
    return id;
}

void FetchHttpClient::Cancel(int id)
{
    if (callbacks.erase(id) == 0) return;
    AbortFetch(clientId, id);
}

int FetchHttpClient::Poll()
{
    std::vector<std::pair<Callback, HttpResponse>> ready;
    // The list is emptied before any callback runs, so an answer queued by a callback, such as a
    // Send after shutdown, waits for the next Poll.
    for (auto& [id, response] : std::exchange(answers, {}))
    {
        auto it = callbacks.find(id);
        if (it == callbacks.end()) continue; // cancelled
        ready.emplace_back(std::move(it->second), std::move(response));
        callbacks.erase(it);
    }
    // Runs apart from the loop above, so callbacks may change `callbacks` through Send or Cancel
    // without disturbing it.
    for (auto& [callback, response] : ready)
        if (callback) callback(response);
    return int(ready.size());
}

std::size_t FetchHttpClient::PendingCount() const
{
    return callbacks.size();
}

void FetchHttpClient::Shutdown()
{
    if (stopped) return;
    stopped = true;
    // Callbacks stay registered for Poll to run. If requests 3 and 4 are pending and 3 already has
    // its answer waiting, 3 keeps it and only 4 gets the failure.
    for (const auto& [id, callback] : callbacks)
    {
        AbortFetch(clientId, id);
        if (std::none_of(answers.begin(), answers.end(),
                         [id = id](const auto& answer) { return answer.first == id; }))
            answers.emplace_back(id, Failure(SHUT_DOWN));
    }
}

} // namespace Orchardine::Platform
