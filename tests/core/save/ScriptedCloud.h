/*
 * Stands in for the cloud in save tests: uploads, downloads and deletes are logged by file name,
 * flags choose how they end, and a map holds the stored copies. A download wraps its answer in a
 * closure that runs at once or waits in a queue until the test releases it. Uploads and deletes
 * answer before they return, so they can overtake a waiting download.
 */
#pragma once

#include "core/save/ICloudSaveHandler.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace Orchardine::SaveTests
{

// An in-memory cloud back end whose answers the test releases: files listed in `deferredFiles`
// (or every file, with `deferAll`) are answered only by AnswerDeferred(). A file without a copy is
// Missing.
class ScriptedCloud : public ICloudSaveHandler
{
public:
    struct Copy
    {
        std::string json;
        SaveFileMetadata metadata;
    };

    std::map<std::string, Copy> copies;
    std::set<std::string> deferredFiles;
    bool deferAll = false;
    bool available = true;
    bool failUploads = false;
    bool failDownloads = false; // answers as an unreachable back end does
    int inits = 0;
    std::vector<std::string> downloads;
    std::vector<std::string> uploads;
    std::vector<std::string> deletes;

    void Init() override { ++inits; }
    bool IsAvailable() const override { return available; }

    void Download(const std::string& fileName, DownloadCallback onComplete) override
    {
        downloads.push_back(fileName);
        // `copies` and `failDownloads` are read when the closure runs, so a held-back download
        // delivers what an upload stored in the meantime.
        auto answer = [this, fileName, onComplete]
        {
            auto it = copies.find(fileName);
            if (failDownloads)
                onComplete(DownloadStatus::Failed, std::nullopt, std::nullopt);
            else if (it == copies.end())
                onComplete(DownloadStatus::Missing, std::nullopt, std::nullopt);
            else
                onComplete(DownloadStatus::Downloaded, it->second.json, it->second.metadata);
        };
        if (deferAll || deferredFiles.count(fileName))
            pending.push_back(answer);
        else
            answer();
    }

    void Upload(const std::string& fileName, const std::string& json, const SaveFileMetadata& metadata,
                ResultCallback onComplete) override
    {
        uploads.push_back(fileName);
        // A failed upload keeps the older copy, though its name is already logged.
        if (!failUploads) copies[fileName] = {json, metadata};
        onComplete(!failUploads);
    }

    void Delete(const std::string& fileName, ResultCallback onComplete) override
    {
        deletes.push_back(fileName);
        copies.erase(fileName);
        onComplete(true);
    }

    // Answers every held-back download.
    void AnswerDeferred()
    {
        // Taking the queue first lets a callback start another deferred download: it waits for the
        // next call and does not grow the vector being looped over.
        auto answers = std::move(pending);
        pending.clear();
        for (auto& answer : answers)
            answer();
    }
    size_t DeferredCount() const { return pending.size(); }

private:
    std::vector<std::function<void()>> pending;
};

} // namespace Orchardine::SaveTests
