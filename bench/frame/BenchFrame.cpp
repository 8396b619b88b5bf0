// One whole frame of the game (headless session, null renderer, every tween running) while the
// largest authored level is played by taps, as the autoplay bot makes them. Reports the frame's
// cost as a share of a 16.7 ms frame and the heap allocations per frame in steady play (counted
// with a replaced operator new), the draw calls per frame (the null renderer counts the calls the GL
// batcher would make) and the same for the frames that start the level. ORCHARDINE_TRACE_ALLOCATIONS=N
// also prints the N call stacks that allocated most often.

#include "core/assets/AssetLoader.h"
#include "core/startup/GameLoading.h"
#include "core/ui/UIController.h"
#include "game/app/AutoplayBot.h"
#include "game/app/GameSession.h"
#include "game/flow/GameController.h"
#include "game/input/RaycastController.h"
#include "game/level/controller/LevelController.h"
#include "game/screens/UIComplete.h"
#include "game/screens/UIGame.h"
#include "game/screens/UIGameOver.h"
#include "game/screens/UIMainMenu.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/RenderSystem.h"
#include "platform/window/Application.h"

#include "support/CountingAllocator.h"

#include <benchmark/benchmark.h>

#include <execinfo.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <new>
#include <string>
#include <vector>

namespace
{
constexpr double FRAME_BUDGET_SECONDS = 1.0 / 60.0;
constexpr int FRAMES = 6000; // 100 s of play per repetition
constexpr int REPETITIONS = 3;
constexpr int TRACE_DEPTH = 12;

using Orchardine::Bench::allocations;
using Orchardine::Bench::countAllocations;
// The bot stands in for the player's finger: what it allocates to choose a tap is counted apart.
std::atomic<bool> inBot{false};
std::atomic<long> botAllocations{0};

// Call stacks of counted allocations (ORCHARDINE_TRACE_ALLOCATIONS); the tracer's own work is not counted.
struct Stack
{
    void* frames[TRACE_DEPTH];
    int depth;
};
int traceTop = 0;
std::vector<Stack>* traced = nullptr;

void Trace()
{
    if (!traced) return;
    Stack stack;
    stack.depth = backtrace(stack.frames, TRACE_DEPTH);
    traced->push_back(stack);
}

// Counts one allocation: the bot's apart, and traced when asked (the hook runs outside counting).
void CountAllocation()
{
    if (inBot.load(std::memory_order_relaxed))
        botAllocations.fetch_add(1, std::memory_order_relaxed);
    else
    {
        allocations.fetch_add(1, std::memory_order_relaxed);
        Trace();
    }
}
} // namespace

namespace
{
using namespace Orchardine;
using namespace Orchardine::Platform;

long playedFrames = 0;
long playedAllocations = 0;
long playedTaps = 0;
long playedBotAllocations = 0;
long quietFrames = 0; // frames that allocated nothing
long mostInOneFrame = 0;
int mostDrawCalls = 0;
long startFrames = 0;      // frames from a level's start until its board takes taps
long startAllocations = 0; // what those frames allocated
int restartsCounted = 0;
double frameSecondsSum = 0;
std::vector<double> frameMedians;

template <class Page> bool Shown()
{
    Page* page = UIController::Instance() ? UIController::GetPage<Page>() : nullptr;
    return page && page->IsPageDisplayed();
}

// The game started headless on a fresh data folder, at the largest authored level, with a bot
// that taps the board only (the benchmark itself starts the level again when it ends).
class PlayedLevel
{
public:
    PlayedLevel()
    {
        Log::SetConsoleEnabled(false);
        AssetLoader::SetRoot(ORCHARDINE_SOURCE_DIR "/assets");
        dataDir =
            std::filesystem::temp_directory_path() / ("orchardine-bench-frame-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dataDir);
        LaunchOptions options;
        options.headless = true;
        options.dataDir = dataDir.string();
        session = std::make_unique<GameSession>(options);
        if (!session->Start())
        {
            error = session->Error();
            return;
        }
        const auto& levels = session->Database().Levels();
        for (size_t i = 0; i < levels.size(); ++i)
            if (levels[i].GetAmountOfFilledCells() > levels[size_t(largest)].GetAmountOfFilledCells())
                largest = int(i);
        tiles = levels[size_t(largest)].GetAmountOfFilledCells();
        botSubscription = session->GetEngine().beforeUpdate.Subscribe(
            [this]
            {
                if (!Shown<UIGame>()) return;
                inBot = true;
                bot.Tick();
                inBot = false;
            });
        if (!session->StepUntil([] { return !GameLoading::IsActive() && Shown<UIMainMenu>(); }, 10.0))
            error = "the menu did not come up";
        else if (!Restart())
            error = "the largest level did not start";
    }

    ~PlayedLevel()
    {
        if (session && session->Started()) session->GetEngine().beforeUpdate.Unsubscribe(botSubscription);
        session.reset();
        std::filesystem::remove_all(dataDir);
    }

    // Into the largest level again as a player would go: replay after a loss, home and play after
    // a win; then until its board takes taps.
    bool Restart()
    {
        if (Shown<UIGameOver>())
        {
            UIController::HidePage<UIGameOver>();
            GameController::ReplayLevel();
        }
        else
        {
            if (Shown<UIComplete>()) UIController::HidePage<UIComplete>();
            if (LevelController::IsLevelLoaded()) GameController::ReturnToMenu();
            GameController::LoadLevel(largest);
        }
        ++restarts;
        long frameBefore = Platform::Time::FrameCount();
        long before = allocations.load(std::memory_order_relaxed);
        countAllocations = true;
        bool started = session->StepUntil(
            []
            {
                return LevelController::IsLevelLoaded() && !LevelController::IsBusy() &&
                       RaycastController::IsActive() && Shown<UIGame>();
            },
            10.0);
        countAllocations = false;
        startAllocations += allocations.load(std::memory_order_relaxed) - before;
        startFrames += Platform::Time::FrameCount() - frameBefore;
        return started;
    }

    bool Playing() const { return Shown<UIGame>() && GameController::GetIsGameActive(); }

    std::unique_ptr<GameSession> session;
    AutoplayBot bot;
    std::filesystem::path dataDir;
    std::string error;
    int largest = 0;
    int tiles = 0;
    int restarts = 0;
    int botSubscription = 0;
};

PlayedLevel* played = nullptr;

void BM_FrameWhilePlayingLargestLevel(benchmark::State& state)
{
    if (!played->error.empty())
    {
        state.SkipWithError(played->error.c_str());
        return;
    }
    long frames = 0;
    long frameAllocations = 0;
    long botBefore = botAllocations.load();
    int tapsBefore = played->bot.Taps();
    std::vector<double> times;
    times.reserve(FRAMES);
    for (auto _ : state)
    {
        if (!played->Playing())
        {
            state.PauseTiming();
            played->Restart();
            state.ResumeTiming();
        }
        long before = allocations.load(std::memory_order_relaxed);
        countAllocations = true;
        auto start = std::chrono::steady_clock::now();
        played->session->Step();
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        countAllocations = false;
        mostDrawCalls =
            std::max(mostDrawCalls, played->session->GetApplication().Renderer().LastFrame().drawCalls);
        long allocated = allocations.load(std::memory_order_relaxed) - before;
        frameAllocations += allocated;
        if (allocated == 0) ++quietFrames;
        mostInOneFrame = std::max(mostInOneFrame, allocated);
        times.push_back(seconds);
        ++frames;
    }
    playedFrames += frames;
    playedAllocations += frameAllocations;
    playedTaps += played->bot.Taps() - tapsBefore;
    playedBotAllocations += botAllocations.load() - botBefore;
    for (double t : times)
        frameSecondsSum += t;
    std::sort(times.begin(), times.end());
    if (!times.empty()) frameMedians.push_back(times[times.size() / 2]);
    state.counters["tiles"] = played->tiles;
    state.counters["allocs/frame"] = frames ? double(frameAllocations) / double(frames) : 0.0;
    state.counters["budget%"] =
        benchmark::Counter(times.empty() ? 0.0 : 100.0 * times[times.size() / 2] / FRAME_BUDGET_SECONDS);
}

BENCHMARK(BM_FrameWhilePlayingLargestLevel)
    ->Iterations(FRAMES)
    ->Repetitions(REPETITIONS)
    ->Unit(benchmark::kMicrosecond);

void PrintTopStacks(const std::vector<Stack>& stacks, int top)
{
    std::map<std::vector<void*>, long> counts;
    for (const Stack& stack : stacks)
        ++counts[std::vector<void*>(stack.frames + 3,
                                    stack.frames + stack.depth)]; // past Trace, CountAllocation, Allocate
    std::vector<std::pair<long, std::vector<void*>>> sorted;
    for (auto& [frames, count] : counts)
        sorted.emplace_back(count, frames);
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (int i = 0; i < top && i < int(sorted.size()); ++i)
    {
        std::printf("-- %ld allocations from:\n", sorted[size_t(i)].first);
        std::vector<void*>& frames = sorted[size_t(i)].second;
        char** names = backtrace_symbols(frames.data(), int(frames.size()));
        for (size_t k = 0; names && k < frames.size(); ++k)
            std::printf("     %s\n", names[k]);
        std::free(names);
    }
}
} // namespace

int main(int argc, char** argv)
{
    Orchardine::Bench::onAllocation = CountAllocation;
    {
        long before = allocations.load();
        countAllocations = true;
        auto* probe = new std::vector<int>(4);
        benchmark::DoNotOptimize(probe);
        countAllocations = false;
        delete probe;
        if (allocations.load() - before != 2)
        {
            std::fprintf(stderr, "the allocation counter does not see allocations\n");
            return 1;
        }
    }
    std::vector<Stack> stacks;
    if (const char* top = std::getenv("ORCHARDINE_TRACE_ALLOCATIONS"))
    {
        traceTop = std::max(1, std::atoi(top));
        stacks.reserve(1 << 20);
        traced = &stacks;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    {
        PlayedLevel level;
        played = &level;
        benchmark::RunSpecifiedBenchmarks();
        played = nullptr;
        std::printf("largest authored level: index %d, %d tiles; %d starts, %ld taps over %ld frames\n",
                    level.largest, level.tiles, level.restarts, playedTaps, playedFrames);
        restartsCounted = level.restarts;
    }
    traced = nullptr;
    benchmark::Shutdown();

    std::sort(frameMedians.begin(), frameMedians.end());
    double median = frameMedians.empty() ? 0 : frameMedians[frameMedians.size() / 2];
    double mean = playedFrames ? frameSecondsSum / double(playedFrames) : 0;
    std::printf("frame: median %.3f ms (%.1f%% of a 16.7 ms frame), mean %.3f ms (%.1f%%)\n", median * 1e3,
                100.0 * median / FRAME_BUDGET_SECONDS, mean * 1e3, 100.0 * mean / FRAME_BUDGET_SECONDS);
    std::printf("allocations per frame %g (and %g by the bot choosing its taps); %.1f%% of frames allocate "
                "nothing, the most in one frame %ld\n",
                playedFrames ? double(playedAllocations) / double(playedFrames) : 0.0,
                playedFrames ? double(playedBotAllocations) / double(playedFrames) : 0.0,
                playedFrames ? 100.0 * double(quietFrames) / double(playedFrames) : 0.0, mostInOneFrame);
    if (traceTop > 0) PrintTopStacks(stacks, traceTop);
    std::printf("level start: %g allocations per frame over %ld frames of %d starts\n",
                startFrames ? double(startAllocations) / double(startFrames) : 0.0, startFrames,
                restartsCounted);
    std::printf("draw calls: at most %d in a frame of play\n", mostDrawCalls);
    return 0;
}
