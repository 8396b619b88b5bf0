// The solver on the largest authored level: time and positions per layout, and the bot's play.
// Layouts are dealt once from a fixed seed; each iteration takes the next one, so the figures are
// means over the layouts.

#include "core/assets/AssetLoader.h"
#include "game/level/data/LevelDatabaseLoader.h"
#include "game/level/solver/BotPlayer.h"
#include "game/level/solver/LevelMeasure.h"
#include "game/level/solver/LevelSolver.h"
#include "platform/core/Log.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

using namespace Orchardine;

namespace
{
constexpr int LAYOUTS = 50;

struct LargestLevel
{
    LargestLevel()
    {
        Platform::Log::SetConsoleEnabled(false);
        AssetLoader::SetRoot(ORCHARDINE_SOURCE_DIR "/assets");
        database = std::make_unique<LevelDatabase>(LevelDatabaseLoader::Load());
        for (int i = 0; i < database->AmountOfLevels(); ++i)
            if (index < 0 || database->GetLevel(i)->GetAmountOfFilledCells() >
                                 database->GetLevel(index)->GetAmountOfFilledCells())
                index = i;
        boards = LevelMeasure::Deal(*database, index, LAYOUTS, 1);
    }

    std::unique_ptr<LevelDatabase> database;
    int index = -1;
    std::vector<DealtBoard> boards;
};

LargestLevel& Level()
{
    static LargestLevel instance;
    return instance;
}

void BM_SolveLargestLevel(benchmark::State& state)
{
    LargestLevel& level = Level();
    size_t next = 0;
    std::int64_t nodes = 0, maxNodes = 0, won = 0, solved = 0;
    for (auto _ : state)
    {
        const LevelSolver::Result result = LevelSolver::Solve(level.boards[next++ % level.boards.size()]);
        nodes += result.nodes;
        maxNodes = std::max(maxNodes, result.nodes);
        won += result.outcome == LevelSolver::Outcome::Won;
        ++solved;
    }
    state.counters["level"] = level.index + 1;
    state.counters["tiles"] = level.boards.front().Count();
    state.counters["nodes_per_layout"] = static_cast<double>(nodes) / static_cast<double>(solved);
    state.counters["max_nodes"] = static_cast<double>(maxNodes);
    state.counters["won_share"] = static_cast<double>(won) / static_cast<double>(solved);
}
BENCHMARK(BM_SolveLargestLevel)->Iterations(LAYOUTS)->Unit(benchmark::kMillisecond);

void BM_BotPlaysLargestLevel(benchmark::State& state)
{
    LargestLevel& level = Level();
    size_t next = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(BotPlayer::Play(level.boards[next++ % level.boards.size()]));
}
BENCHMARK(BM_BotPlaysLargestLevel)->Iterations(LAYOUTS)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
