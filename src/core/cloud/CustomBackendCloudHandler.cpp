/*
 * Stores save files on an HTTP backend, one URL per user and file, using GET, POST and DELETE.
 * Each operation builds its request through Request and hands it to the shared or injected client,
 * and the outcome reaches the caller through a callback. Download interprets the answer itself
 * because it separates a missing copy from a failure; Upload and Delete share SendForResult, which
 * reduces the answer to true or false. A handler built without a base URL or user id answers these
 * operations with failure and sends nothing.
 */
#include "core/cloud/CustomBackendCloudHandler.h"

#include "core/cloud/CloudName.h"
#include "core/cloud/CloudSavePayload.h"
#include "core/save/SaveJson.h"
#include "platform/core/Log.h"
#include "platform/net/HttpClient.h"
#include "platform/net/Url.h"

namespace Orchardine
{
using Platform::HttpRequest;
using Platform::HttpResponse;
using Platform::Log;

namespace
{
// IsSuccess() alone does not rule out an HTTP error status, as Download's test for a 404 shows, so
// the status is checked too. A 302 passes here, a 404 does not.
bool Succeeded(const HttpResponse& response)
{
    return response.IsSuccess() && response.status < 400;
}

std::string FailureText(const std::string& what, const HttpResponse& response)
{
    return "[Cloud Save]: " + what + " failed - HTTP " + std::to_string(response.status) + ": " +
           response.error;
}
} // namespace

CustomBackendCloudHandler::CustomBackendCloudHandler(std::string baseUrl, std::string id,
                                                     std::shared_ptr<Platform::IHttpClient> httpClient)
    : apiBaseUrl(std::move(baseUrl)), userId(std::move(id)), client(std::move(httpClient))
{
    // FileUrl adds its own slash, so trailing ones are dropped: "host/api//" becomes "host/api". A
    // base made only of slashes ends up empty and is refused by the next check.
    while (!apiBaseUrl.empty() && apiBaseUrl.back() == '/')
        apiBaseUrl.pop_back();
    if (apiBaseUrl.empty() || userId.empty())
    {
        Log::Error("[Cloud Save]: CustomBackendCloudHandler requires valid apiBaseUrl and userId");
        isAvailable = false;
    }
    if (!client) client = Platform::HttpClient::Shared();
}

void CustomBackendCloudHandler::Init()
{
    Log::Info("[Cloud Save]: CustomBackendCloudHandler initialized for user '" + CloudName::Redacted(userId) +
              "' at " + apiBaseUrl);
}

// Base "host/api", user "u1" and file "slot" give "host/api/u1/slot". The user id and file name
// are encoded separately, before the separators are added between them.
std::string CustomBackendCloudHandler::FileUrl(const std::string& fileName) const
{
    return apiBaseUrl + "/" + Platform::Url::EncodeSegment(userId) + "/" +
           Platform::Url::EncodeSegment(fileName);
}

HttpRequest CustomBackendCloudHandler::Request(const std::string& method, const std::string& fileName) const
{
    HttpRequest request;
    request.method = method;
    request.url = FileUrl(fileName);
    request.timeoutSeconds = REQUEST_TIMEOUT_SECONDS;
    return request;
}

void CustomBackendCloudHandler::Download(const std::string& fileName, DownloadCallback onComplete)
{
    if (!isAvailable)
    {
        onComplete(DownloadStatus::Failed, std::nullopt, std::nullopt);
        return;
    }
    // The callback captures copies and not the handler itself, so it does not depend on this
    // object or on the caller's arguments still existing when the answer arrives.
    client->Send(Request("GET", fileName),
                 [fileName, onComplete](const HttpResponse& response)
                 {
                     if (!Succeeded(response))
                     {
                         // Only an answered 404 proves that there is no copy. Any other error
                         // leaves that unknown and must stay Failed, so that the caller does not
                         // take an outage for an empty cloud.
                         if (response.IsSuccess() && response.status == 404)
                         {
                             Log::Info("[Cloud Save]: No cloud save found for '" + fileName + "'");
                             onComplete(DownloadStatus::Missing, std::nullopt, std::nullopt);
                         }
                         else
                         {
                             Log::Warning(FailureText("Download", response));
                             onComplete(DownloadStatus::Failed, std::nullopt, std::nullopt);
                         }
                         return;
                     }
                     std::unique_ptr<CloudSaveResponse> body;
                     try
                     {
                         body = SaveJson::FromJson<CloudSaveResponse>(response.body);
                         // Thrown inside the try so that a null answer takes the same path as
                         // malformed JSON: one warning, then Failed.
                         if (!body) throw SaveJsonError("", "the answer is null");
                     }
                     catch (const std::exception& error)
                     {
                         Log::Warning(std::string("[Cloud Save]: Failed to parse cloud response: ") +
                                      error.what());
                         onComplete(DownloadStatus::Failed, std::nullopt, std::nullopt);
                         return;
                     }
                     // A well-formed answer with no save text also means that no copy exists, so
                     // it is reported like a 404.
                     if (body->json.empty())
                     {
                         onComplete(DownloadStatus::Missing, std::nullopt, std::nullopt);
                         return;
                     }
                     Log::Info("[Cloud Save]: Downloaded '" + fileName + "' from cloud - " +
                               (body->metadata ? body->metadata->ToString() : std::string("no metadata")));
                     // The text is moved out of the body, which is not used afterwards. The
                     // metadata may be absent even though the download succeeded.
                     onComplete(DownloadStatus::Downloaded, std::move(body->json), body->metadata);
                 });
}

void CustomBackendCloudHandler::Upload(const std::string& fileName, const std::string& json,
                                       const SaveFileMetadata& metadata, ResultCallback onComplete)
{
    if (!isAvailable)
    {
        onComplete(false);
        return;
    }
    HttpRequest request = Request("POST", fileName);
    request.headers.emplace_back("Content-Type", "application/json");
    // The save text travels as a string value inside the payload, not as a nested object, so the
    // download gets back the same text.
    request.body = SaveJson::ToJson(CloudSavePayload{json, metadata});
    SendForResult(std::move(request), "Upload",
                  "[Cloud Save]: Uploaded '" + fileName + "' to cloud successfully", std::move(onComplete));
}

// A 404 is not singled out here as it is in Download: deleting a file the server does not have
// logs a warning and reports false.
void CustomBackendCloudHandler::Delete(const std::string& fileName, ResultCallback onComplete)
{
    if (!isAvailable)
    {
        onComplete(false);
        return;
    }
    SendForResult(Request("DELETE", fileName), "Delete",
                  "[Cloud Save]: Deleted '" + fileName + "' from cloud", std::move(onComplete));
}

void CustomBackendCloudHandler::SendForResult(HttpRequest request, const std::string& what,
                                              std::string successMessage, ResultCallback onComplete)
{
    client->Send(std::move(request),
                 [what, successMessage = std::move(successMessage), onComplete](const HttpResponse& response)
                 {
                     bool success = Succeeded(response);
                     if (success)
                         Log::Info(successMessage);
                     else
                         Log::Warning(FailureText(what, response));
                     // The callback may be empty once a request has been sent; the outcome is then
                     // only logged.
                     if (onComplete) onComplete(success);
                 });
}

} // namespace Orchardine
