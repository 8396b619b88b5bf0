/*
 * Finds an installed PostgreSQL, creates a cluster in a new temporary folder with initdb and
 * starts it with pg_ctl; the destructor stops the server and then deletes the folder. The
 * constructor goes step by step, and a step that fails sets the error and leaves running false.
 * The server's programs go through RunTool(), which changes to the postgres user under root and
 * turns a failed exit into the error text.
 */
#include "support/processes/PostgresCluster.h"

#include "support/processes/ChildProcess.h"

#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace Orchardine::Testing
{
namespace
{
// The newest server installation: Debian keeps each major version under /usr/lib/postgresql.
std::filesystem::path FindBinaries()
{
    std::filesystem::path best;
    std::error_code ec;
    // With ec, a missing folder gives an empty loop instead of an exception, so best stays empty
    // and the constructor reports it.
    for (const auto& entry : std::filesystem::directory_iterator("/usr/lib/postgresql", ec))
        if (std::filesystem::exists(entry.path() / "bin" / "initdb") && entry.path() > best)
            best = entry.path();
    return best.empty() ? best : best / "bin";
}

// A port nobody listens on now (the kernel's pick for a socket bound to port 0).
int FreePort()
{
    int sock = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    int port = 0;
    if (bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
        getsockname(sock, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    // Closing the socket frees the port for the server to bind.
    close(sock);
    return port;
}
} // namespace

PostgresCluster::PostgresCluster()
{
    binaries = FindBinaries();
    if (binaries.empty())
    {
        error = "no PostgreSQL server under /usr/lib/postgresql (scripts/deps.sh installs it)";
        return;
    }
    // mkdtemp writes the name it picked over the X's, so it needs a mutable string.
    std::string pattern = (std::filesystem::temp_directory_path() / "orchardine-pg-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
    {
        error = "cannot make a temporary folder";
        return;
    }
    folder = pattern;
    if (geteuid() == 0)
    {
        // mkdtemp gives access to the owner alone, so the folder must belong to postgres before
        // initdb can write in it.
        passwd* user = getpwnam("postgres");
        if (!user || chown(folder.c_str(), user->pw_uid, user->pw_gid) != 0)
        {
            error = "running as root, but there is no \"postgres\" user to run the server as";
            return;
        }
    }
    port = FreePort();
    std::string data = (folder / "data").string();
    if (!RunTool("initdb", {"-D", data, "-U", "postgres", "--auth=trust", "-E", "UTF8", "--no-sync"})) return;
    // pg_ctl takes the server's options as one string after -o. The -k option puts the Unix socket
    // into the cluster's own folder, so no system folder has to be writable.
    std::string options =
        "-p " + std::to_string(port) + " -c listen_addresses=127.0.0.1 -k " + folder.string() +
        " -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c max_connections=200";
    // -w waits, for up to 60 seconds, until the server is ready, so running means that clients can
    // connect.
    running = RunTool("pg_ctl", {"-D", data, "-l", (folder / "server.log").string(), "-w", "-t", "60", "-o",
                                 options, "start"});
}

PostgresCluster::~PostgresCluster()
{
    // Immediate mode skips the clean shutdown, which is pointless for data that is deleted next.
    if (running) RunTool("pg_ctl", {"-D", (folder / "data").string(), "-m", "immediate", "-w", "stop"});
    std::error_code ignored;
    if (!folder.empty()) std::filesystem::remove_all(folder, ignored);
}

std::string PostgresCluster::ConnectionString() const
{
    return "host=127.0.0.1 port=" + std::to_string(port) + " user=postgres dbname=postgres";
}

bool PostgresCluster::RunTool(const std::string& tool, std::vector<std::string> arguments)
{
    std::vector<std::string> argv;
    // The "--" ends runuser's own options, so the flags that follow reach the tool.
    if (geteuid() == 0) argv = {"runuser", "-u", "postgres", "--"};
    argv.push_back((binaries / tool).string());
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    // The output goes beside the cluster folder, which belongs to the server's user.
    std::filesystem::path output = folder.string() + "-" + tool + ".log";
    ChildProcess child(std::move(argv), output);
    // A program that could not be started gives -1 here and so counts as failed too.
    int code = child.Wait();
    if (code != 0)
        error =
            tool + " failed (exit " + std::to_string(code) + "): " + ChildProcess::Tail(child.Output(), 2000);
    std::error_code ignored;
    std::filesystem::remove(output, ignored);
    return code == 0;
}

} // namespace Orchardine::Testing
