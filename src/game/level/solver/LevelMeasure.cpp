/*
 * Deals a batch of random boards for one level, lets the solver and the bot play each of them, and
 * adds up the results. The boards are dealt on the calling thread before any worker starts,
 * because dealing draws from the global random generator. The workers then share an atomic index,
 * each writing just the `played` entry of the board it claimed, and the totals are taken after
 * every thread has joined.
 */
#include "game/level/solver/LevelMeasure.h"

#include "game/level/solver/BotPlayer.h"
#include "platform/core/Random.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

namespace Orchardine
{

std::vector<DealtBoard> LevelMeasure::Deal(const LevelDatabase& database, int levelIndex, int layouts,
                                           std::uint32_t seed)
{
    // Unsigned arithmetic wraps, so no seed is too large; seed 1 and level 5 give 1000008.
    Platform::Random::Seed(seed * 1000003u + static_cast<std::uint32_t>(levelIndex));
    std::vector<DealtBoard> boards;
    boards.reserve(static_cast<size_t>(std::max(layouts, 0)));
    for (int i = 0; i < layouts; ++i)
        boards.push_back(DealtBoard::Deal(database, levelIndex));
    return boards;
}

LevelMeasure::Shares LevelMeasure::Measure(const LevelDatabase& database, int levelIndex,
                                           const Settings& settings)
{
    const std::vector<DealtBoard> boards = Deal(database, levelIndex, settings.layouts, settings.seed);
    std::vector<Layout> played(boards.size());
    std::atomic<size_t> next{0};
    auto work = [&]
    {
        // Each `next++` hands out an index once, so no two threads take the same board; with 3
        // boards, a thread that draws 3 or more stops.
        for (size_t i = next++; i < boards.size(); i = next++)
        {
            const auto began = std::chrono::steady_clock::now();
            LevelSolver::Result result = LevelSolver::Solve(boards[i], settings.nodeBudget);
            played[i].seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
            played[i].perfect = result.outcome;
            played[i].nodes = result.nodes;
            // Holds taps for a won board only; for Lost and Unknown the solver leaves the list
            // empty.
            for (int tile : result.taps)
                played[i].winningTaps.push_back(boards[i].Tiles()[static_cast<size_t>(tile)].position);
            played[i].botWon = BotPlayer::Play(boards[i]);
            if (settings.powerUps)
                played[i].botWonWithPowerUps = BotPlayer::Play(boards[i], *settings.powerUps);
        }
    };
    std::vector<std::thread> workers;
    // Counts from 1 because the calling thread works too: 4 jobs and 20 boards start 3 threads, 4
    // jobs and 2 boards start one, 1 job starts none.
    for (int j = 1; j < std::min<int>(settings.jobs, static_cast<int>(boards.size())); ++j)
        workers.emplace_back(work);
    work();
    for (std::thread& worker : workers)
        worker.join();

    Shares shares;
    shares.layouts = static_cast<int>(boards.size());
    std::int64_t nodes = 0;
    double seconds = 0;
    for (const Layout& p : played)
    {
        shares.perfectWins += p.perfect == LevelSolver::Outcome::Won;
        shares.unknown += p.perfect == LevelSolver::Outcome::Unknown;
        shares.botWins += p.botWon;
        shares.botWinsWithPowerUps += p.botWonWithPowerUps;
        nodes += p.nodes;
        seconds += p.seconds;
        shares.maxNodes = std::max(shares.maxNodes, p.nodes);
        shares.maxSeconds = std::max(shares.maxSeconds, p.seconds);
    }
    if (!played.empty())
    {
        // Integer division drops the fraction, and the check above keeps an empty batch from
        // dividing by zero.
        shares.meanNodes = nodes / static_cast<std::int64_t>(played.size());
        shares.meanSeconds = seconds / static_cast<double>(played.size());
    }
    shares.each = std::move(played);
    return shares;
}

} // namespace Orchardine
