#pragma once

#include "orchardine-cloud/ICloudStore.h"

#include <filesystem>
#include <mutex>

struct sqlite3;
struct sqlite3_stmt;

namespace Orchardine::Cloud
{

// The saves in one SQLite file (created with its table when missing), written ahead of a log so
// that readers do not wait for writers. One connection with its statements prepared once, used by
// one request at a time.
class SqliteCloudStore final : public ICloudStore
{
public:
    // Opens or creates the file; throws CloudStoreError when it cannot.
    explicit SqliteCloudStore(const std::filesystem::path& file);
    ~SqliteCloudStore() override;
    SqliteCloudStore(const SqliteCloudStore&) = delete;
    SqliteCloudStore& operator=(const SqliteCloudStore&) = delete;

    std::optional<StoredSave> Get(const std::string& userId, const std::string& fileName) override;
    bool StoreIfNewer(const std::string& userId, const std::string& fileName,
                      const StoredSave& save) override;
    bool Delete(const std::string& userId, const std::string& fileName) override;

private:
    void Close();

    std::mutex mutex;
    sqlite3* db = nullptr;
    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
};

} // namespace Orchardine::Cloud
