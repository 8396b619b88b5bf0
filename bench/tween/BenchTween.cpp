// Updates 64,000 float tweens per frame with our tween engine (each writing straight into its float,
// as DoFloat with a target does) and with tweeny, in the same run, counts the heap allocations our
// steady-state updates make, and times creating and starting 64,000 tweens with either. Ratios are of
// CPU time (the machine may be shared), medians over the repetitions. Ends with the summary lines
// "creation: ...", "ratio ours/tweeny R" (the worse of the per-update ratios) and "allocations per
// update A".

#include "core/tween/Ease.h"
#include "core/tween/Tween.h"
#include "core/tween/TweenInitModule.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

#include "support/CountingAllocator.h"

#include <benchmark/benchmark.h>
#include <tweeny/tweeny.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>
#include <string>
#include <vector>

namespace
{
constexpr int TWEEN_COUNT = 64000;
constexpr int FRAMES = 1000;   // fixed, so that no tween reaches its end during a run
constexpr int REPETITIONS = 5; // the summary uses the median, the machine may be busy
constexpr float FRAME_SECONDS = 1.0f / 60.0f;
constexpr int FRAME_MILLISECONDS = 16;
constexpr float DURATION_SECONDS = 60.0f; // tweeny keeps durations in 16-bit milliseconds
constexpr int DURATION_MILLISECONDS = 60000;

using Orchardine::Bench::allocations;
using Orchardine::Bench::countAllocations;
long ourAllocations = 0;
long ourUpdates = 0;
} // namespace

namespace
{
using namespace Orchardine;

// Our engine: the runner made by the init module, 64,000 float drivers in the frame holder, each
// update the same call the runner makes every frame.
void OurTweens(benchmark::State& state, Ease::Type easing)
{
    Platform::Log::SetConsoleEnabled(false);
    Platform::EngineSettings settings;
    settings.manualClock = true;
    Platform::Engine engine(settings);
    TweenInitModule module;
    module.tweensUpdateCount = TWEEN_COUNT;
    module.Init(*Platform::GameObject::Create("Start-up"));

    std::vector<float> values(TWEEN_COUNT);
    for (int i = 0; i < TWEEN_COUNT; ++i)
        Tween::DoFloat(0, 1, DURATION_SECONDS, values[i])->SetEasing(easing);
    TweenManager& manager = *Tween::Manager();
    manager.Update(UpdateMethod::Frame, FRAME_SECONDS, FRAME_SECONDS);

    long before = allocations.load();
    countAllocations = true;
    for (auto _ : state)
    {
        manager.Update(UpdateMethod::Frame, FRAME_SECONDS, FRAME_SECONDS);
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }
    countAllocations = false;
    ourAllocations += allocations.load() - before;
    ourUpdates += static_cast<long>(state.iterations());

    if (manager.Holder(UpdateMethod::Frame).Count() != TWEEN_COUNT) state.SkipWithError("tweens ended early");
    state.counters["tweens"] = TWEEN_COUNT;
    state.counters["value"] = values[TWEEN_COUNT / 2];
}

// tweeny: the same tweens, stepped by 16 ms, each value stored as ours are.
template <class Easing> void TweenyTweens(benchmark::State& state, Easing easing)
{
    std::vector<float> values(TWEEN_COUNT);
    std::vector<tweeny::tween<float>> tweens;
    tweens.reserve(TWEEN_COUNT);
    for (int i = 0; i < TWEEN_COUNT; ++i)
        tweens.push_back(tweeny::from(0.0f).to(1.0f).during(DURATION_MILLISECONDS).via(easing));
    for (auto& tween : tweens)
        tween.step(FRAME_MILLISECONDS);

    for (auto _ : state)
    {
        for (int i = 0; i < TWEEN_COUNT; ++i)
            values[i] = tweens[i].step(FRAME_MILLISECONDS);
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }

    if (tweens.front().progress() >= 1.0f) state.SkipWithError("tweens ended early");
    state.counters["tweens"] = TWEEN_COUNT;
    state.counters["value"] = values[TWEEN_COUNT / 2];
}

void BM_Ours_Linear(benchmark::State& state)
{
    OurTweens(state, Ease::Type::Linear);
}
void BM_Tweeny_Linear(benchmark::State& state)
{
    TweenyTweens(state, tweeny::easing::linear);
}
void BM_Ours_QuadInOut(benchmark::State& state)
{
    OurTweens(state, Ease::Type::QuadOutIn);
}
void BM_Tweeny_QuadInOut(benchmark::State& state)
{
    TweenyTweens(state, tweeny::easing::quadraticInOut);
}

// Creating and starting 64,000 tweens, then letting them go (ours: killed and removed by one
// update, their storage back in the pool; tweeny: the vector cleared).
void BM_Ours_Create(benchmark::State& state)
{
    Platform::Log::SetConsoleEnabled(false);
    Platform::EngineSettings settings;
    settings.manualClock = true;
    Platform::Engine engine(settings);
    TweenInitModule module;
    module.tweensUpdateCount = TWEEN_COUNT;
    module.Init(*Platform::GameObject::Create("Start-up"));
    std::vector<float> values(TWEEN_COUNT);
    TweenManager& manager = *Tween::Manager();
    for (auto _ : state)
    {
        for (int i = 0; i < TWEEN_COUNT; ++i)
            Tween::DoFloat(0, 1, DURATION_SECONDS, values[i])->SetEasing(Ease::Type::QuadOutIn);
        state.PauseTiming();
        manager.Holder(UpdateMethod::Frame).Remove();
        manager.Update(UpdateMethod::Frame, FRAME_SECONDS, FRAME_SECONDS);
        state.ResumeTiming();
    }
    state.counters["tweens"] = TWEEN_COUNT;
}

void BM_Tweeny_Create(benchmark::State& state)
{
    std::vector<tweeny::tween<float>> tweens;
    tweens.reserve(TWEEN_COUNT);
    for (auto _ : state)
    {
        for (int i = 0; i < TWEEN_COUNT; ++i)
            tweens.push_back(tweeny::from(0.0f)
                                 .to(1.0f)
                                 .during(DURATION_MILLISECONDS)
                                 .via(tweeny::easing::quadraticInOut));
        state.PauseTiming();
        tweens.clear();
        state.ResumeTiming();
    }
    state.counters["tweens"] = TWEEN_COUNT;
}

BENCHMARK(BM_Ours_Create)->Iterations(20)->Repetitions(REPETITIONS)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Tweeny_Create)->Iterations(20)->Repetitions(REPETITIONS)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Ours_Linear)->Iterations(FRAMES)->Repetitions(REPETITIONS)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Tweeny_Linear)->Iterations(FRAMES)->Repetitions(REPETITIONS)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Ours_QuadInOut)->Iterations(FRAMES)->Repetitions(REPETITIONS)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Tweeny_QuadInOut)->Iterations(FRAMES)->Repetitions(REPETITIONS)->Unit(benchmark::kMicrosecond);

// Prints as usual and keeps every repetition's CPU time per iteration, by benchmark.
class RecordingReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred && run.iterations > 0)
                secondsPerUpdate[run.run_name.function_name].push_back(run.cpu_accumulated_time /
                                                                       static_cast<double>(run.iterations));
    }

    // The median over the repetitions, or 0 when the benchmark did not run.
    double Median(const std::string& name) const
    {
        auto found = secondsPerUpdate.find(name);
        if (found == secondsPerUpdate.end() || found->second.empty()) return 0;
        std::vector<double> times = found->second;
        std::sort(times.begin(), times.end());
        return times[times.size() / 2];
    }

private:
    std::map<std::string, std::vector<double>> secondsPerUpdate;
};
} // namespace

// The replaced operator new must be the one in use, or every count would read 0.
bool CounterWorks()
{
    long before = allocations.load();
    countAllocations = true;
    auto* probe = new std::vector<int>(4);
    benchmark::DoNotOptimize(probe);
    countAllocations = false;
    delete probe;
    return allocations.load() - before == 2;
}

int main(int argc, char** argv)
{
    if (!CounterWorks())
    {
        std::fprintf(stderr, "the allocation counter does not see allocations\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    double ourCreation = reporter.Median("BM_Ours_Create");
    double theirCreation = reporter.Median("BM_Tweeny_Create");
    if (ourCreation > 0 && theirCreation > 0)
        std::printf("creation: ours %.1f ns, tweeny %.1f ns per tween started (ratio %.3f)\n",
                    ourCreation * 1e9 / TWEEN_COUNT, theirCreation * 1e9 / TWEEN_COUNT,
                    ourCreation / theirCreation);
    double ratio = 0;
    int pairs = 0;
    for (const char* curve : {"Linear", "QuadInOut"})
    {
        double ours = reporter.Median(std::string("BM_Ours_") + curve);
        double theirs = reporter.Median(std::string("BM_Tweeny_") + curve);
        if (ours <= 0 || theirs <= 0) continue;
        double pairRatio = ours / theirs;
        std::printf("%s: median ours %.1f us, tweeny %.1f us CPU per update of %d tweens (ratio %.3f)\n",
                    curve, ours * 1e6, theirs * 1e6, TWEEN_COUNT, pairRatio);
        ratio = std::max(ratio, pairRatio);
        ++pairs;
    }
    if (pairs == 0)
    {
        std::fprintf(stderr, "both engines must run for the ratio (no --benchmark_filter that drops one)\n");
        return 1;
    }
    std::printf("ratio ours/tweeny %.3f\n", ratio);
    std::printf("allocations per update %g\n",
                ourUpdates > 0 ? static_cast<double>(ourAllocations) / static_cast<double>(ourUpdates) : 0.0);
    return 0;
}
