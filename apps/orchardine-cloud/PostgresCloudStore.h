#pragma once

#include "orchardine-cloud/ICloudStore.h"

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

struct pg_conn;

namespace Orchardine::Cloud
{

// The saves in a PostgreSQL database, through libpq. Keeps no state of its own besides its
// connections, so that many back-end processes can serve one database. Up to `maxConnections`
// connections are opened as requests need them, each with its statements prepared; a request
// waits for a free one, and a connection that broke is re-opened once before a request fails.
class PostgresCloudStore final : public ICloudStore
{
public:
    // Connects with `conninfo` (a libpq connection string) and creates the table when missing;
    // throws CloudStoreError when the database cannot be reached.
    PostgresCloudStore(std::string conninfo, int maxConnections);
    ~PostgresCloudStore() override;
    PostgresCloudStore(const PostgresCloudStore&) = delete;
    PostgresCloudStore& operator=(const PostgresCloudStore&) = delete;

    std::optional<StoredSave> Get(const std::string& userId, const std::string& fileName) override;
    bool StoreIfNewer(const std::string& userId, const std::string& fileName,
                      const StoredSave& save) override;
    bool Delete(const std::string& userId, const std::string& fileName) override;

private:
    class Lease;
    // A new connection, with the statements prepared when `prepare`.
    pg_conn* Open(bool prepare);

    std::string conninfo;
    int maxConnections;
    std::mutex mutex;
    std::condition_variable freed;
    std::vector<pg_conn*> idle;
    int opened = 0;
};

} // namespace Orchardine::Cloud
