/*
 * Turns the command line into a checked CloudServerOptions and supplies the usage text. Parse
 * walks the arguments once, storing values as it goes and returning at the first mistake, then
 * applies the rules that need the whole line. It relies on `out` arriving with its default values,
 * because a negative port or an empty string is how it recognizes an option that was not given.
 */
#include "orchardine-cloud/CloudServerOptions.h"

#include <charconv>

namespace Orchardine::Cloud
{
namespace
{
// The number must fill the whole text: "80" passes, while "", "+80", "80x" and a number too large
// for int fail. With "80x" `value` has already become 80, so callers must go by the result.
bool ParseInt(const std::string& text, int& value)
{
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// "HOST:PORT", the host of an IPv6 address in brackets.
bool ParseListen(const std::string& text, std::string& host, int& port)
{
    // The last colon starts the port, since an IPv6 host has colons of its own: "[::1]:8080"
    // splits at index 5, and dropping the brackets leaves "::1" and 8080.
    size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) return false;
    host = text.substr(0, colon);
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    return ParseInt(text.substr(colon + 1), port) && port >= 0 && port <= 65535;
}
} // namespace

std::string CloudServerOptions::Parse(const std::vector<std::string>& args, CloudServerOptions& out)
{
    for (size_t i = 0; i < args.size(); ++i)
    {
        const std::string& flag = args[i];
        if (flag == "--help")
        {
            // No early return, so a mistake later on the line is still reported instead of the
            // help.
            out.help = true;
            continue;
        }
        if (flag != "--listen" && flag != "--sqlite" && flag != "--postgres" && flag != "--threads")
            return "unknown option '" + flag + "' (see --help)";
        if (i + 1 >= args.size()) return flag + " needs a value";
        // The next argument is taken whatever it looks like and skipped by the loop, so "--sqlite
        // --help" names a file.
        const std::string& value = args[++i];
        if (flag == "--listen" && !ParseListen(value, out.host, out.port))
            return "bad value '" + value + "' for --listen (expected HOST:PORT)";
        if (flag == "--sqlite") out.sqliteFile = value;
        if (flag == "--postgres") out.postgres = value;
        if (flag == "--threads" && (!ParseInt(value, out.threads) || out.threads < 1 || out.threads > 1024))
            return "bad value '" + value + "' for --threads (expected 1 to 1024)";
        // An empty value would look like an option not given, both to the checks below and to
        // main, which picks the engine by it.
        if ((flag == "--sqlite" || flag == "--postgres") && value.empty()) return flag + " needs a value";
    }
    // Comes before the checks on the whole line, so that --help works without --listen.
    if (out.help) return "";
    if (out.port < 0) return "--listen HOST:PORT is required (see --help)";
    if (!out.sqliteFile.empty() && !out.postgres.empty()) return "--sqlite and --postgres exclude each other";
    if (out.postgres.empty() && out.sqliteFile.empty()) out.sqliteFile = DEFAULT_SQLITE_FILE;
    return "";
}

std::string CloudServerOptions::HelpText()
{
    return "usage: orchardine-cloud --listen HOST:PORT [--sqlite FILE | --postgres CONNINFO] [--threads N]\n"
           "\n"
           "The cloud save back end of Orchardine: keeps each player's save files, keyed by user id and\n"
           "file name, and serves them over HTTP (GET, POST, DELETE /USER_ID/FILE_NAME).\n"
           "\n"
           "  --listen HOST:PORT   address and port to serve on (port 0 picks a free one, printed at start)\n"
           "  --sqlite FILE        keep the saves in this SQLite file (the default: " +
           std::string(DEFAULT_SQLITE_FILE) +
           ")\n"
           "  --postgres CONNINFO  keep them in PostgreSQL instead (a libpq connection string, e.g.\n"
           "                       \"host=db.internal dbname=orchardine user=cloud\"); any number of "
           "back-end\n"
           "                       processes may share one database\n"
           "  --threads N          request workers, and at most as many database connections (default " +
           std::to_string(DEFAULT_THREADS) +
           ")\n"
           "  --help               print this help and exit\n";
}

} // namespace Orchardine::Cloud
