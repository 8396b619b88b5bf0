/*
 * Runs the back end as a process: reads the options, opens the chosen store, binds the server and
 * serves until a signal or a server failure. A stopper thread waits for the signals and calls
 * Stop, which makes Listen return on the main thread. The exit status is 2 for a bad command line,
 * 1 when the store, the port or serving fails, and 0 after the help or a normal stop.
 */
#include "orchardine-cloud/CloudServer.h"
#include "orchardine-cloud/CloudServerOptions.h"
#include "orchardine-cloud/PostgresCloudStore.h"
#include "orchardine-cloud/SqliteCloudStore.h"

#include <csignal>
#include <iostream>
#include <memory>
#include <pthread.h>
#include <thread>

using namespace Orchardine::Cloud;

int main(int argc, char** argv)
{
    CloudServerOptions options;
    std::string problem = CloudServerOptions::Parse(std::vector<std::string>(argv + 1, argv + argc), options);
    if (!problem.empty())
    {
        std::cerr << "orchardine-cloud: " << problem << "\n";
        return 2;
    }
    if (options.help)
    {
        std::cout << CloudServerOptions::HelpText();
        return 0;
    }

    // INT and TERM end the server from a thread of their own; every other thread has them blocked.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // New threads inherit this mask, so it is set before the stopper and the server's workers
    // start. sigwait also needs the signals blocked.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    std::unique_ptr<ICloudStore> store;
    std::string engine;
    try
    {
        if (!options.postgres.empty())
        {
            store = std::make_unique<PostgresCloudStore>(options.postgres, options.threads);
            engine = "postgres"; // the connection string may hold a password: never printed
        }
        else
        {
            store = std::make_unique<SqliteCloudStore>(options.sqliteFile);
            engine = "sqlite " + options.sqliteFile;
        }
    }
    catch (const CloudStoreError& error)
    {
        std::cerr << "orchardine-cloud: " << error.what() << "\n";
        return 1;
    }

    // Declared after `store`, so it is destroyed first and its reference stays valid throughout.
    CloudServer server(*store, options.threads);
    int port = server.Bind(options.host, options.port);
    if (port < 0)
    {
        std::cerr << "orchardine-cloud: cannot listen on " << options.host << ":" << options.port << "\n";
        return 1;
    }
    std::thread stopper(
        [&]
        {
            int signal = 0;
            sigwait(&stopSignals, &signal);
            server.Stop();
        });
    // ParseListen dropped the brackets, so a host of "::1" gets them back for the URL. The port
    // printed is the bound one, which differs from the option when that was 0.
    bool ipv6 = options.host.find(':') != std::string::npos;
    std::cout << "orchardine-cloud: listening on http://" << (ipv6 ? "[" + options.host + "]" : options.host)
              << ":" << port << " (" << engine << ")" << std::endl;
    bool served = server.Listen();
    // Listen() also ends when the server fails: wake the stopper thread so that it can be joined.
    pthread_kill(stopper.native_handle(), SIGTERM);
    stopper.join();
    return served ? 0 : 1;
}
