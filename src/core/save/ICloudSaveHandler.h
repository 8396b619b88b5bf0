#pragma once

#include "core/save/SaveFileMetadata.h"

#include <functional>
#include <optional>
#include <string>

namespace Orchardine
{

// A cloud back end of save files. Answers arrive on the main thread, possibly later.
class ICloudSaveHandler
{
public:
    // How a download ended. Only Missing says that there is no cloud copy; after Failed nothing is
    // known about it.
    enum class DownloadStatus
    {
        Downloaded, // the text and its stamp came
        Missing,    // the back end holds no copy of the file
        Failed      // no usable answer: unreachable, timed out, refused, or not understood
    };
    // `json` and `metadata` are present only with Downloaded.
    using DownloadCallback = std::function<void(DownloadStatus status, std::optional<std::string> json,
                                                std::optional<SaveFileMetadata> metadata)>;
    using ResultCallback = std::function<void(bool success)>;

    virtual ~ICloudSaveHandler() = default;

    virtual void Init() = 0;
    virtual void Download(const std::string& fileName, DownloadCallback onComplete) = 0;
    virtual void Upload(const std::string& fileName, const std::string& json,
                        const SaveFileMetadata& metadata, ResultCallback onComplete) = 0;
    virtual void Delete(const std::string& fileName, ResultCallback onComplete) = 0;
    virtual bool IsAvailable() const = 0;
};

} // namespace Orchardine
