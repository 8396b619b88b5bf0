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
    using DownloadCallback = std::function<void(bool success, std::optional<std::string> json,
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
