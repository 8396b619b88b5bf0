/*
 * Builds the stores the cloud tests run on and supplies engine names and player ids. SQLite gets a
 * file in the caller's folder, while the PostgreSQL stores connect to one shared cluster, so
 * random ids must keep their rows apart.
 */
#include "CloudBackEnd.h"

#include "orchardine-cloud/PostgresCloudStore.h"
#include "orchardine-cloud/SqliteCloudStore.h"
#include "support/processes/PostgresCluster.h"

#include <random>

namespace Orchardine::Testing
{
namespace
{
PostgresCluster* cluster = nullptr;

// Stops the cluster after the last test.
class PostgresEnvironment : public ::testing::Environment
{
public:
    void TearDown() override
    {
        delete cluster;
        cluster = nullptr;
    }
};
// GoogleTest takes ownership of the environment, so nothing here deletes it.
[[maybe_unused]] const auto* environment = ::testing::AddGlobalTestEnvironment(new PostgresEnvironment);
} // namespace

std::unique_ptr<Cloud::ICloudStore> MakeStore(StoreEngine engine, const std::filesystem::path& folder)
{
    if (engine == StoreEngine::Sqlite)
        return std::make_unique<Cloud::SqliteCloudStore>(folder / "cloud.sqlite");
    if (!cluster) cluster = new PostgresCluster(); // started on first use, once for the executable
    // A cluster that failed to start is kept, so later tests report its error without another
    // attempt.
    if (!cluster->Running())
    {
        ADD_FAILURE() << "cannot start a throwaway PostgreSQL cluster: " << cluster->Error();
        return nullptr;
    }
    return std::make_unique<Cloud::PostgresCloudStore>(cluster->ConnectionString(), 8);
}

std::string EngineName(const ::testing::TestParamInfo<StoreEngine>& info)
{
    return info.param == StoreEngine::Sqlite ? "Sqlite" : "Postgres";
}

std::string NewUserId()
{
    std::random_device device;
    return "player" + std::to_string(device()) + std::to_string(device());
}

} // namespace Orchardine::Testing
