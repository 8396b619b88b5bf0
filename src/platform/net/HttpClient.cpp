#include "platform/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>

namespace Orchardine::Platform
{
namespace
{
size_t WriteBody(char* data, size_t size, size_t count, void* user)
{
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

size_t WriteHeader(char* data, size_t size, size_t count, void* user)
{
    auto* headers = static_cast<std::vector<std::pair<std::string, std::string>>*>(user);
    std::string line(data, size * count);
    auto colon = line.find(':');
    if (colon != std::string::npos)
    {
        auto trim = [](std::string s)
        {
            s.erase(0, s.find_first_not_of(" \t"));
            s.erase(s.find_last_not_of(" \t\r\n") + 1);
            return s;
        };
        headers->emplace_back(trim(line.substr(0, colon)), trim(line.substr(colon + 1)));
    }
    return size * count;
}

struct CurlGlobal
{
    CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
    ~CurlGlobal() { curl_global_cleanup(); }
};
} // namespace

HttpClient::HttpClient()
{
    static CurlGlobal global;
    for (int i = 0; i < 3; ++i)
        workers.emplace_back([this] { WorkerLoop(); });
}

HttpClient::~HttpClient()
{
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    for (auto& worker : workers)
        worker.join();
}

HttpClient& HttpClient::Shared()
{
    static HttpClient client;
    return client;
}

int HttpClient::Send(HttpRequest request, Callback onDone)
{
    std::lock_guard lock(mutex);
    int id = nextId++;
    callbacks.emplace_back(id, std::move(onDone));
    queue.push_back({id, std::move(request), nullptr});
    wake.notify_one();
    return id;
}

void HttpClient::Cancel(int id)
{
    std::lock_guard lock(mutex);
    std::erase_if(callbacks, [id](const auto& entry) { return entry.first == id; });
}

int HttpClient::Poll()
{
    std::vector<Done> finished;
    std::vector<std::pair<Callback, HttpResponse>> ready;
    {
        std::lock_guard lock(mutex);
        finished.swap(done);
        for (auto& item : finished)
        {
            auto it = std::find_if(callbacks.begin(), callbacks.end(),
                                   [&](const auto& c) { return c.first == item.id; });
            if (it == callbacks.end()) continue; // cancelled
            ready.emplace_back(std::move(it->second), std::move(item.response));
            callbacks.erase(it);
        }
    }
    for (auto& [callback, response] : ready)
        if (callback) callback(response);
    return static_cast<int>(ready.size());
}

size_t HttpClient::PendingCount() const
{
    std::lock_guard lock(mutex);
    return callbacks.size();
}

void HttpClient::WorkerLoop()
{
    for (;;)
    {
        Job job;
        {
            std::unique_lock lock(mutex);
            wake.wait(lock, [this] { return stopping || !queue.empty(); });
            if (stopping) return;
            job = std::move(queue.front());
            queue.pop_front();
        }
        HttpResponse response = Perform(job.request);
        std::lock_guard lock(mutex);
        done.push_back({job.id, std::move(response)});
    }
}

HttpResponse HttpClient::Perform(const HttpRequest& request)
{
    HttpResponse response;
    CURL* curl = curl_easy_init();
    if (!curl)
    {
        response.error = "curl_easy_init failed";
        return response;
    }
    curl_slist* headerList = nullptr;
    for (const auto& [name, value] : request.headers)
        headerList = curl_slist_append(headerList, (name + ": " + value).c_str());

    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeoutSeconds * 1000.0));
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &response.body);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, WriteHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &response.headers);
    if (headerList) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headerList);
    if (request.method == "HEAD")
        curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    else if (request.method == "POST" || request.method == "PUT")
    {
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.method.c_str());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    }
    else if (request.method != "GET")
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.method.c_str());

    CURLcode code = curl_easy_perform(curl);
    if (code == CURLE_OK)
    {
        response.result = HttpResponse::Result::Success;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
    }
    else
    {
        bool protocol = code == CURLE_WEIRD_SERVER_REPLY || code == CURLE_HTTP2 ||
                        code == CURLE_GOT_NOTHING || code == CURLE_UNSUPPORTED_PROTOCOL ||
                        code == CURLE_RECV_ERROR;
        response.result =
            protocol ? HttpResponse::Result::ProtocolError : HttpResponse::Result::ConnectionError;
        response.error = curl_easy_strerror(code);
    }
    curl_slist_free_all(headerList);
    curl_easy_cleanup(curl);
    return response;
}

} // namespace Orchardine::Platform
