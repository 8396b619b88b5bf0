#pragma once

#include "orchardine-cloud/CloudServer.h"
#include "orchardine-cloud/ICloudStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <thread>

namespace Orchardine::Testing
{

// The storage engines the back end runs on.
enum class StoreEngine
{
    Sqlite,
    Postgres
};

// A store of the engine, empty for the players of one test: SQLite in a fresh file, PostgreSQL in
// the executable's one throwaway cluster (the test then fails when it cannot be started).
std::unique_ptr<Cloud::ICloudStore> MakeStore(StoreEngine engine, const std::filesystem::path& folder);
std::string EngineName(const ::testing::TestParamInfo<StoreEngine>& info);
// A user id no other test uses.
std::string NewUserId();

// The back end serving a store on 127.0.0.1, on a free port, on a thread of its own.
class CloudBackEnd
{
public:
    explicit CloudBackEnd(Cloud::ICloudStore& store) : server(store, 8)
    {
        port = server.Bind("127.0.0.1", 0);
        thread = std::thread([this] { server.Listen(); });
        while (!server.IsRunning())
            std::this_thread::yield();
    }
    ~CloudBackEnd()
    {
        server.Stop();
        thread.join();
    }
    CloudBackEnd(const CloudBackEnd&) = delete;
    CloudBackEnd& operator=(const CloudBackEnd&) = delete;

    int Port() const { return port; }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port); }

private:
    Cloud::CloudServer server;
    int port = 0;
    std::thread thread;
};

} // namespace Orchardine::Testing
