#pragma once

#include "core/save/ICloudSaveHandler.h"
#include "platform/net/IHttpClient.h"

#include <memory>
#include <string>

namespace Orchardine
{

// The cloud back end over HTTP: the file F of user U lives at base address + "/" + U + "/" + F,
// each inserted as one percent-encoded path segment. GET downloads it ({"json", "metadata"}; 404
// when there is none), POST uploads it with the same body, DELETE removes it. Every request has
// REQUEST_TIMEOUT_SECONDS; a status of 400 or more is a failure. Answers come on the main loop.
class CustomBackendCloudHandler final : public ICloudSaveHandler
{
public:
    static constexpr double REQUEST_TIMEOUT_SECONDS = 10.0;

    // Available with a base address (trailing "/" dropped) and a user id; otherwise logs why not.
    // Requests go through `client`, the process's shared client when none is given.
    CustomBackendCloudHandler(std::string apiBaseUrl, std::string userId,
                              std::shared_ptr<Platform::IHttpClient> client = nullptr);

    // Logs the address and the user, whose id shows only its first characters.
    void Init() override;
    void Download(const std::string& fileName, DownloadCallback onComplete) override;
    void Upload(const std::string& fileName, const std::string& json, const SaveFileMetadata& metadata,
                ResultCallback onComplete) override;
    void Delete(const std::string& fileName, ResultCallback onComplete) override;
    bool IsAvailable() const override { return isAvailable; }

    const std::string& ApiBaseUrl() const { return apiBaseUrl; }
    // The address of one of this user's files.
    std::string FileUrl(const std::string& fileName) const;

private:
    Platform::HttpRequest Request(const std::string& method, const std::string& fileName) const;
    // Sends an upload or delete; `what` names it in the failure message.
    void SendForResult(Platform::HttpRequest request, const std::string& what, std::string successMessage,
                       ResultCallback onComplete);

    std::string apiBaseUrl;
    std::string userId;
    bool isAvailable = true;
    std::shared_ptr<Platform::IHttpClient> client;
};

} // namespace Orchardine
