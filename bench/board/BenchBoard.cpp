// The covering rule over the largest authored board: UpdateStates re-evaluates every board tile
// after each submission or return, so its cost bounds the per-tap board work.

#include "core/assets/AssetLoader.h"
#include "game/level/board/LevelRepresentation.h"
#include "game/level/data/LevelDatabaseLoader.h"
#include "game/level/tile/TileBehavior.h"
#include "game/level/tile/TileTemplate.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/PoolManager.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace Orchardine;

namespace
{
// Loads the database and spawns the board with the most filled cells, ready to be measured. The
// members depend on each other: level points into the database, and the board is built from that
// level under parent.
struct LargestBoard
{
    LargestBoard()
    {
        Platform::Log::SetConsoleEnabled(false);
        Platform::EngineSettings settings;
        settings.manualClock = true;
        engine = std::make_unique<Platform::Engine>(settings);
        // The path is built from the source folder fixed at compile time, so the benchmark runs
        // from any working directory. It must be set before the database is loaded.
        AssetLoader::SetRoot(ORCHARDINE_SOURCE_DIR "/assets");
        database = std::make_unique<LevelDatabase>(LevelDatabaseLoader::Load());
        database->SetTileTemplates([](const TileData& kind) { return TileTemplate::Make(kind); });
        database->Init();

        // The strict comparison keeps the first of several equally large levels, so the choice is
        // stable from run to run.
        for (const LevelData& candidate : database->Levels())
            if (!level || candidate.GetAmountOfFilledCells() > level->GetAmountOfFilledCells())
                level = &candidate;

        parent = Platform::GameObject::Create("Layers");
        board = std::make_unique<LevelRepresentation>(*level, &parent->GetTransform());
        board->SpawnObjects(database->AvailableForLevel(*level));
        // One update before any timing, so the first measured pass does not meet freshly spawned
        // tiles.
        board->UpdateStates(false);
    }

    ~LargestBoard()
    {
        // Takes things down in reverse: the board while its database and engine still exist, then
        // the database and the pools, and the engine last.
        board->Clear();
        board.reset();
        database->Unload();
        Platform::PoolManager::DestroyAllPools();
        engine.reset();
    }

    std::unique_ptr<Platform::Engine> engine;
    std::unique_ptr<LevelDatabase> database;
    const LevelData* level = nullptr;
    Platform::GameObject* parent = nullptr;
    std::unique_ptr<LevelRepresentation> board;
};

// Built on the first call and then shared by both benchmarks, so loading and spawning are paid
// once and stay outside the timed loops.
LargestBoard& Board()
{
    static LargestBoard instance;
    return instance;
}

void BM_UpdateStates(benchmark::State& state)
{
    LargestBoard& fixture = Board();
    // The argument registered below: 0 without animation, 1 with it.
    bool withAnimation = state.range(0) != 0;
    for (auto _ : state)
        fixture.board->UpdateStates(withAnimation);
    state.counters["tiles"] = static_cast<double>(fixture.board->Tiles().size());
    state.counters["layers"] = fixture.level->AmountOfLayers();
    // The rate multiplies the tiles by the iterations and divides by the time, and kInvert turns
    // that into seconds per tile. With 200 tiles and 10 microseconds a pass it is 50 ns, which the
    // library prints as 50n.
    state.counters["per_tile_ns"] =
        benchmark::Counter(static_cast<double>(fixture.board->Tiles().size()),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UpdateStates)->Arg(0)->Arg(1)->ArgName("withAnimation")->Unit(benchmark::kMicrosecond);

// The rule alone, for every board tile.
void BM_IsTileUnconcealed(benchmark::State& state)
{
    // Each pass asks the rule about every tile and changes nothing through it. DoNotOptimize keeps
    // the otherwise unused answers from being optimised away.
    LargestBoard& fixture = Board();
    for (auto _ : state)
        for (TileBehavior* tile : fixture.board->Tiles())
            benchmark::DoNotOptimize(fixture.board->IsTileUnconcealed(tile->GetElementPosition()));
}
BENCHMARK(BM_IsTileUnconcealed)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
