#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace Orchardine::Testing
{

// A throwaway PostgreSQL cluster in a folder of its own under the temporary folder, serving only
// 127.0.0.1 on a free port, with durability off (it lives for one run). PostgreSQL refuses to run
// as root, so under root it runs as the "postgres" system user. Stopped and removed at the end.
class PostgresCluster
{
public:
    // Creates and starts the cluster; Error() says why when it could not.
    PostgresCluster();
    ~PostgresCluster();
    PostgresCluster(const PostgresCluster&) = delete;
    PostgresCluster& operator=(const PostgresCluster&) = delete;

    bool Running() const { return running; }
    const std::string& Error() const { return error; }
    // A libpq connection string for the superuser's database.
    std::string ConnectionString() const;

private:
    // Runs one of the server's programs (as the postgres user under root); false with Error() set.
    bool RunTool(const std::string& tool, std::vector<std::string> arguments);

    std::filesystem::path binaries;
    std::filesystem::path folder;
    int port = 0;
    bool running = false;
    std::string error;
};

} // namespace Orchardine::Testing
