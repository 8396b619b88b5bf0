/*
 * Answers save requests over HTTP by turning them into calls on an ICloudStore. The constructor
 * routes GET, POST and DELETE to Handle, which splits the path, checks both parts, calls the store
 * and writes a JSON reply through Answer or Refuse. Bind must succeed before Listen, which blocks
 * its caller while worker threads run Handle. Handle keeps its working data in locals, so
 * concurrent requests meet only in the store.
 */
#include "orchardine-cloud/CloudServer.h"

#include "core/cloud/CloudName.h"
#include "core/cloud/CloudSavePayload.h"
#include "core/save/SaveJson.h"

#include <httplib.h>
#include <sys/socket.h>
#include <nlohmann/json.hpp>

#include <iostream>

namespace Orchardine::Cloud
{
namespace
{
constexpr const char* JSON = "application/json";

void Answer(httplib::Response& response, int status, const std::string& body)
{
    response.status = status;
    response.set_content(body, JSON);
}

// The text goes through the JSON library rather than string joining, so that quotes in it, such as
// those in ReadUpload's messages, come out escaped.
void Refuse(httplib::Response& response, int status, const std::string& why)
{
    Answer(response, status, nlohmann::json{{"error", why}}.dump());
}

// The upload of a request body, or why it is not one.
std::optional<StoredSave> ReadUpload(const std::string& body, std::string& why)
{
    std::unique_ptr<CloudSavePayload> payload;
    try
    {
        payload = SaveJson::FromJson<CloudSavePayload>(body);
    }
    catch (const SaveJsonError& error)
    {
        why = std::string("the body is not an upload: ") + error.what();
        return std::nullopt;
    }
    // The pointer tests come first because the return below dereferences both the payload and its
    // metadata. The NUL test has a storage reason: PostgresCloudStore passes the text as a C
    // string, which would end at the first NUL and store a cut save.
    if (!payload || payload->json.empty() || !payload->metadata)
        why = "an upload has a non-empty \"json\" and a \"metadata\" stamp";
    else if (payload->json.find('\0') != std::string::npos)
        why = "\"json\" holds a NUL character";
    else
        return StoredSave{std::move(payload->json), *payload->metadata};
    return std::nullopt;
}
} // namespace

CloudServer::CloudServer(ICloudStore& store, int threads)
    : store(store), server(std::make_unique<httplib::Server>())
{
    // Anything below 1 becomes 1, since a pool without workers would serve nobody.
    size_t workers = threads < 1 ? 1 : static_cast<size_t>(threads);
    // The library calls this when it starts listening and owns the pool it gets. The count is
    // captured by value because the constructor has returned by then.
    server->new_task_queue = [workers] { return new httplib::ThreadPool(workers); };
    server->set_payload_max_length(MAX_BODY_BYTES);
    // A player talks to the back end every few minutes: an idle connection would only hold a worker.
    server->set_keep_alive_max_count(1);
    // Only one server per port (the library's default would let a second one share it unnoticed).
    server->set_socket_options(
        [this](int sock)
        {
            int yes = 1;
            setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
            // Kept for Bind, which needs the raw descriptor to listen again.
            listenSocket = sock;
        });
    const char* anyPath = R"(/.*)";
    server->Get(anyPath,
                [this](const httplib::Request& in, httplib::Response& out) { Handle(Method::Get, in, out); });
    server->Post(anyPath, [this](const httplib::Request& in, httplib::Response& out)
                 { Handle(Method::Post, in, out); });
    server->Delete(anyPath, [this](const httplib::Request& in, httplib::Response& out)
                   { Handle(Method::Delete, in, out); });
}

CloudServer::~CloudServer() = default;

int CloudServer::Bind(const std::string& host, int port)
{
    // Port 0 gives the port the system chose and a fixed port gives itself. Both failures end as
    // -1: bind_to_any_port returns it, while bind_to_port only says false.
    int bound = port == 0                                  ? server->bind_to_any_port(host.c_str())
                : server->bind_to_port(host.c_str(), port) ? port
                                                           : -1;
    // The library listens with a backlog of 5: many players connecting at once would wait for SYN
    // retries. Listening again on the bound socket raises it.
    if (bound > 0 && listenSocket >= 0) listen(listenSocket, LISTEN_BACKLOG);
    return bound;
}

bool CloudServer::Listen()
{
    return server->listen_after_bind();
}

void CloudServer::Stop()
{
    server->stop();
}

bool CloudServer::IsRunning() const
{
    return server->is_running();
}

void CloudServer::Handle(Method method, const httplib::Request& request, httplib::Response& response)
{
    // The path as decoded: an encoded "/" or a ".." in the id or the name fails here.
    const std::string& path = request.path;
    // In "/u1/slot" the search from index 1 finds the slash at 3, which gives "u1" and "slot".
    // "/u1" has no second slash and "/u1/a/b" has a third, so both are refused. "//slot" passes
    // with an empty id, which is left to the id check below.
    size_t slash = path.find('/', 1);
    if (path.size() < 2 || slash == std::string::npos || path.find('/', slash + 1) != std::string::npos)
        return Refuse(response, 400, "the address is /USER_ID/FILE_NAME");
    const std::string userId = path.substr(1, slash - 1);
    const std::string fileName = path.substr(slash + 1);
    if (!CloudName::IsValidUserId(userId))
        return Refuse(response, 400,
                      "a user id is 1 to " + std::to_string(CloudName::MAX_USER_ID_LENGTH) +
                          " letters, digits, \"-\" and \"_\"");
    if (!CloudName::IsValidFileName(fileName))
        return Refuse(response, 400,
                      "a file name is 1 to " + std::to_string(CloudName::MAX_FILE_NAME_LENGTH) +
                          " letters, digits, \"-\" and \"_\"");
    try
    {
        switch (method)
        {
        case Method::Get:
            if (std::optional<StoredSave> stored = store.Get(userId, fileName))
                return Answer(response, 200,
                              SaveJson::ToJson(CloudSaveResponse{std::move(stored->json), stored->metadata}));
            return Refuse(response, 404, "no such save");
        case Method::Post:
        {
            std::string why;
            std::optional<StoredSave> upload = ReadUpload(request.body, why);
            if (!upload) return Refuse(response, 400, why);
            // The stamps are compared in the store, not here, so servers sharing one database
            // agree. With count 7 and time 100 stored, an upload stamped 7 and 101 is Stored, the
            // same save again is Unchanged and answers 200 with "stored" false, and one stamped 6
            // and 500 is Stale.
            PutOutcome outcome = store.Put(userId, fileName, *upload);
            if (outcome == PutOutcome::Stale)
                return Refuse(response, 409, "a save with a newer or equal stamp is stored");
            return Answer(response, 200, nlohmann::json{{"stored", outcome == PutOutcome::Stored}}.dump());
        }
        case Method::Delete:
            if (store.Delete(userId, fileName)) return Answer(response, 200, R"({"deleted":true})");
            return Refuse(response, 404, "no such save");
        }
    }
    catch (const CloudStoreError& error)
    {
        // The database's own message goes to the log, while the client gets a fixed text.
        std::cerr << "orchardine-cloud: storage failed for user '" << CloudName::Redacted(userId)
                  << "', file '" << fileName << "': " << error.what() << std::endl;
        Refuse(response, 500, "the storage failed");
    }
}

} // namespace Orchardine::Cloud
