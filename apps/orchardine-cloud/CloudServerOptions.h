#pragma once

#include <string>
#include <vector>

namespace Orchardine::Cloud
{

// The back end's command line: orchardine-cloud --listen HOST:PORT [--sqlite FILE | --postgres
// CONNINFO] [--threads N]. Parse() never exits: it reports an error text for the caller to print.
struct CloudServerOptions
{
    static constexpr const char* DEFAULT_SQLITE_FILE = "orchardine-cloud.sqlite";
    static constexpr int DEFAULT_THREADS = 32;

    bool help = false;
    std::string host;
    int port = -1;                 // 0 picks a free port
    std::string sqliteFile;        // the default engine, DEFAULT_SQLITE_FILE when neither is given
    std::string postgres;          // a libpq connection string; empty: SQLite
    int threads = DEFAULT_THREADS; // request workers, and at most as many database connections

    // Empty when the line is good, else what is wrong.
    static std::string Parse(const std::vector<std::string>& args, CloudServerOptions& out);
    static std::string HelpText();
};

} // namespace Orchardine::Cloud
