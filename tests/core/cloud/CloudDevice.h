#pragma once

#include "core/cloud/CustomBackendCloudHandler.h"
#include "core/save/DefaultSaveWrapper.h"
#include "core/save/SaveManager.h"
#include "core/save/SimpleSave.h"
#include "platform/net/CurlHttpClient.h"
#include "platform/storage/ThreadPool.h"
#include "support/TempDir.h"

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace Orchardine::Testing
{

// One device of a player: a save store on a data folder of its own, mirrored through the HTTP
// handler to the back end at `url`. Its HTTP answers are handed out while the test waits.
class CloudDevice
{
public:
    CloudDevice(const std::string& url, const std::string& userId)
    {
        manager.SetCloudHandler(std::make_shared<CustomBackendCloudHandler>(url, userId, client));
    }
    ~CloudDevice() { client->Shutdown(); }

    // Runs the answers that come until `done` holds; false after 15 s of wall time without.
    bool Pump(const std::function<bool()>& done)
    {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (!done() && std::chrono::steady_clock::now() < until)
        {
            client->Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    // Starts the store and waits until it is loaded.
    bool Load()
    {
        manager.Init("save", {}, nullptr);
        return Pump([this] { return manager.IsSaveLoaded(); });
    }
    // Uploads the pending files and waits for every answer.
    bool Upload()
    {
        manager.SyncPendingToCloud();
        return Pump([this] { return client->PendingCount() == 0; });
    }
    // Sets the "stars" record, writes the file and uploads it.
    bool Play(int stars)
    {
        manager.GetSaveObject<SimpleIntSave>("stars")->SetValue(stars);
        manager.MarkAllAsDirty();
        manager.Save(false, false);
        return Upload();
    }
    // A save file already on this device's disk.
    void PutLocal(const std::string& text)
    {
        std::ofstream(folder.Path() / "save.save", std::ios::binary) << text;
    }
    int Stars() { return manager.GetSaveObject<SimpleIntSave>("stars")->Value(); }
    // The file as a later start of the game reads it from disk.
    std::shared_ptr<SaveFile> OnDisk()
    {
        DefaultSaveWrapper reader(folder.Path());
        reader.Init();
        return reader.Load("save");
    }

    // A save file text holding `stars`, stamped (`time`, `count`).
    static std::string SaveText(int stars, int count, std::int64_t time = 1700000000)
    {
        return "{\"containers\":[{\"key\":\"stars\",\"json\":\"{\\\"value\\\":" + std::to_string(stars) +
               "}\"}],\"lastSavedUnix\":" + std::to_string(time) + ",\"saveCount\":" + std::to_string(count) +
               "}";
    }

    TempDir folder;
    Platform::ThreadPool pool{2};
    std::shared_ptr<Platform::CurlHttpClient> client = std::make_shared<Platform::CurlHttpClient>();
    SaveManager manager{std::make_shared<DefaultSaveWrapper>(folder.Path()), &pool};
};

} // namespace Orchardine::Testing
