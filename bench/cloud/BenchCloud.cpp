// 1000 simulated players against one back-end process on loopback: all at once, each uploads its
// save, downloads it and checks that it reads back exactly what it wrote, for a few rounds, through
// the game's own HTTP handler. Reports the throughput and the latency of the requests (from the
// handler's call to its answer on the polling thread); a player that reads back anything else, or a
// failed request, fails the run.
#include "core/cloud/CustomBackendCloudHandler.h"
#include "platform/core/Log.h"
#include "platform/net/CurlHttpClient.h"
#include "support/processes/ChildProcess.h"
#include "support/processes/PostgresCluster.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

using namespace Orchardine;
using Clock = std::chrono::steady_clock;

namespace
{
constexpr int PLAYERS = 1000;
constexpr int ROUNDS = 3;
// Ends the waiting if some player never finishes; the run is then reported as an error.
constexpr double TIME_LIMIT_SECONDS = 120.0;

// A save file of a player well into the game (about 3 KB of records), different every round.
std::string SaveText(int player, int round)
{
    // Each record holds JSON inside a JSON string, so its inner quotes carry backslashes, which
    // the raw literals pass on unchanged. Player and round are in every record, so a save mixed up
    // between players or left from an earlier round differs from the expected text.
    std::string containers;
    for (int record = 0; record < 24; ++record)
    {
        if (!containers.empty()) containers += ",";
        containers += R"({"key":"Orchardine.Record)" + std::to_string(record) + R"(","json":"{\"player\":)" +
                      std::to_string(player) + R"(,\"round\":)" + std::to_string(round) +
                      R"(,\"values\":[1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20]}"})";
    }
    return R"({"containers":[)" + containers + R"(],"lastSavedUnix":1700000000,"saveCount":)" +
           std::to_string(round) + "}";
}

// The state of one player between callbacks. The text last uploaded is kept for comparison with
// the download, and round starts at 0 because PlayRound raises it first.
struct Player
{
    std::unique_ptr<CustomBackendCloudHandler> handler;
    int round = 0;
    std::string written;
};

// The totals of one pass over all players. A failure is a request that did not succeed; a mismatch
// is a download that succeeded with the wrong content.
struct Run
{
    std::vector<double> latencies; // milliseconds
    int failures = 0;
    int mismatches = 0;
    int finished = 0;
    double seconds = 0;
};

// One player's next round: upload, then download and compare, then the next round.
void PlayRound(Player& player, int index, Run& run, Platform::CurlHttpClient& client)
{
    // Rounds 1, 2 and 3 are played; the fourth call raises round to 4 and counts the player as
    // finished.
    if (++player.round > ROUNDS)
    {
        ++run.finished;
        return;
    }
    player.written = SaveText(index, player.round);
    auto sent = Clock::now();
    // The callbacks hold references to the player, the run and the client, so these must stay in
    // place until the answers have arrived. The save count sent is the round, which the download
    // is checked against.
    player.handler->Upload(
        "save", player.written, SaveFileMetadata(1700000000 + player.round, player.round),
        [&player, index, &run, &client, sent](bool uploaded)
        {
            run.latencies.push_back(std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
            // A failed upload is counted but the download still follows, so the player goes on
            // through the rounds and the main loop does not wait for it until the time limit.
            if (!uploaded) ++run.failures;
            auto asked = Clock::now();
            player.handler->Download(
                "save",
                [&player, index, &run, &client, asked](ICloudSaveHandler::DownloadStatus status,
                                                       std::optional<std::string> json,
                                                       std::optional<SaveFileMetadata> metadata)
                {
                    run.latencies.push_back(
                        std::chrono::duration<double, std::milli>(Clock::now() - asked).count());
                    // The status is tested first because the text is there to be read only after a
                    // successful download.
                    if (status != ICloudSaveHandler::DownloadStatus::Downloaded)
                        ++run.failures;
                    else if (*json != player.written || !metadata || metadata->saveCount != player.round)
                        ++run.mismatches;
                    // The next round starts from inside this answer, so a player has one request
                    // under way at a time and the load is at most one request per player.
                    PlayRound(player, index, run, client);
                });
        });
}

void LoadTest(benchmark::State& state, bool postgres)
{
    Platform::Log::SetConsoleEnabled(false);
    // Static so that a later call reuses the running cluster; it is started only when the
    // PostgreSQL variant first asks for it.
    static std::unique_ptr<Testing::PostgresCluster> cluster;
    // A random suffix keeps two benchmark runs on one machine out of each other's files.
    std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                   ("orchardine-bench-cloud-" + std::to_string(std::random_device()()));
    std::filesystem::create_directories(folder);
    // Port 0 lets the system pick a free port; the back end prints the real one, which is read
    // from its output below.
    std::vector<std::string> command = {ORCHARDINE_CLOUD_EXECUTABLE, "--listen", "127.0.0.1:0"};
    if (postgres)
    {
        if (!cluster) cluster = std::make_unique<Testing::PostgresCluster>();
        if (!cluster->Running())
        {
            state.SkipWithError(("no PostgreSQL: " + cluster->Error()).c_str());
            return;
        }
        command.insert(command.end(), {"--postgres", cluster->ConnectionString()});
    }
    else
        command.insert(command.end(), {"--sqlite", (folder / "cloud.sqlite").string()});
    Testing::ChildProcess backEnd(command, folder / "cloud.log");
    // Waits for the line that names the address, so no request is sent before the back end
    // listens. An empty result means the line did not come.
    std::string url = backEnd.WaitForOutput("listening on (http://127\\.0\\.0\\.1:[0-9]+)");
    if (url.empty())
    {
        state.SkipWithError(
            ("the back end did not start: " + Testing::ChildProcess::Tail(backEnd.Output())).c_str());
        return;
    }

    // Declared outside the loop because the checks and counters after it read the result.
    Run run;
    for (auto _ : state)
    {
        auto client = std::make_shared<Platform::CurlHttpClient>();
        // Created at full size and never resized, since growing the vector would move the players
        // that the callbacks refer to.
        std::vector<Player> players(PLAYERS);
        // A new tag for every pass gives each player an id not used before, so no download can
        // find a save from an earlier pass.
        std::string runTag = std::to_string(std::random_device()());
        for (int i = 0; i < PLAYERS; ++i)
            players[i].handler = std::make_unique<CustomBackendCloudHandler>(
                url, "bench" + runTag + "p" + std::to_string(i), client);
        run = Run();
        auto start = Clock::now();
        // Sends the first upload of every player before anything is polled, which puts all 1000
        // requests under way together.
        for (int i = 0; i < PLAYERS; ++i)
            PlayRound(players[i], i, run, *client);
        // Answers are handled inside Poll, on this thread. The short sleep comes only when Poll
        // returns 0, so waiting does not keep a core busy and work at hand is not delayed.
        while (run.finished < PLAYERS &&
               std::chrono::duration<double>(Clock::now() - start).count() < TIME_LIMIT_SECONDS)
            if (client->Poll() == 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
        run.seconds = std::chrono::duration<double>(Clock::now() - start).count();
        // Reports only the time of the requests; creating the client and the handlers is left out.
        state.SetIterationTime(run.seconds);
    }
    // The back end is stopped first because its log, and with SQLite its database, lie in the
    // folder removed next.
    backEnd.Stop();
    std::filesystem::remove_all(folder);

    // A run with any error gives no figures. Passing this test also means the list of latencies is
    // not empty, which the quantiles below need.
    if (run.finished < PLAYERS || run.failures > 0 || run.mismatches > 0)
    {
        state.SkipWithError(("finished " + std::to_string(run.finished) + " of " + std::to_string(PLAYERS) +
                             " players, " + std::to_string(run.failures) + " failed requests, " +
                             std::to_string(run.mismatches) + " read back something else")
                                .c_str());
        return;
    }
    std::sort(run.latencies.begin(), run.latencies.end());
    // Needs the sorted list and takes the element at the rounded-down position. A full run has
    // 1000 players, 3 rounds and 2 requests each, so 6000 latencies: 0.99 times 5999 is 5939.01,
    // which gives index 5939.
    auto quantile = [&](double q)
    { return run.latencies[static_cast<size_t>(q * (run.latencies.size() - 1))]; };
    state.counters["requests"] = static_cast<double>(run.latencies.size());
    state.counters["requests_per_s"] = static_cast<double>(run.latencies.size()) / run.seconds;
    state.counters["p50_ms"] = quantile(0.50);
    state.counters["p99_ms"] = quantile(0.99);
    state.counters["max_ms"] = run.latencies.back();
}
} // namespace

// One iteration is a whole load test, so the count is fixed and the library does not repeat it to
// fill its usual time. Manual time makes it use the value from SetIterationTime.
BENCHMARK_CAPTURE(LoadTest, sqlite, false)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadTest, postgres, true)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
