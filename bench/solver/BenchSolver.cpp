// The solver on the largest authored levels (all that share the most tiles): time and positions per
// layout, and the bot's play of the same layouts. Layouts are dealt once from a fixed seed; each
// iteration takes the next one, so the figures are means over the layouts.

#include "core/assets/AssetLoader.h"
#include "game/level/data/LevelDatabaseLoader.h"
#include "game/level/solver/BotPlayer.h"
#include "game/level/solver/LevelMeasure.h"
#include "game/level/solver/LevelSolver.h"
#include "platform/core/Log.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

using namespace Orchardine;

namespace
{
constexpr int LAYOUTS = 50;

void SolveLayouts(benchmark::State& state, const std::vector<DealtBoard>& boards, int levelNumber)
{
    size_t next = 0;
    std::int64_t nodes = 0, maxNodes = 0, won = 0, solved = 0;
    for (auto _ : state)
    {
        const LevelSolver::Result result = LevelSolver::Solve(boards[next++ % boards.size()]);
        nodes += result.nodes;
        maxNodes = std::max(maxNodes, result.nodes);
        won += result.outcome == LevelSolver::Outcome::Won;
        ++solved;
    }
    state.counters["level"] = levelNumber;
    state.counters["tiles"] = boards.front().Count();
    state.counters["nodes_per_layout"] = static_cast<double>(nodes) / static_cast<double>(solved);
    state.counters["max_nodes"] = static_cast<double>(maxNodes);
    state.counters["won_share"] = static_cast<double>(won) / static_cast<double>(solved);
}

void BotPlaysLayouts(benchmark::State& state, const std::vector<DealtBoard>& boards)
{
    size_t next = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(BotPlayer::Play(boards[next++ % boards.size()]));
}
} // namespace

int main(int argc, char** argv)
{
    Platform::Log::SetConsoleEnabled(false);
    AssetLoader::SetRoot(ORCHARDINE_SOURCE_DIR "/assets");
    const LevelDatabase database = LevelDatabaseLoader::Load();
    int most = 0;
    for (const LevelData& level : database.Levels())
        most = std::max(most, level.GetAmountOfFilledCells());
    std::vector<std::vector<DealtBoard>> dealt; // kept alive while the benchmarks run
    dealt.reserve(database.Levels().size());
    for (int i = 0; i < database.AmountOfLevels(); ++i)
    {
        if (database.GetLevel(i)->GetAmountOfFilledCells() != most) continue;
        const std::vector<DealtBoard>& boards =
            dealt.emplace_back(LevelMeasure::Deal(database, i, LAYOUTS, 1));
        const std::string level = "/level:" + std::to_string(i + 1);
        benchmark::RegisterBenchmark(("BM_SolveLargestLevel" + level).c_str(), SolveLayouts, boards, i + 1)
            ->Iterations(LAYOUTS)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_BotPlaysLargestLevel" + level).c_str(), BotPlaysLayouts, boards)
            ->Iterations(LAYOUTS)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
