// Cost of one World::Step at 1/60 s under a steady load, per subsystem and all together, and
// the heap allocations a frame makes once the world has warmed up (the aim is none).
#include "bench/AllocationCounter.h"
#include "bench/BenchScene.h"

#include "engine/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/tween/TweenManager.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>

namespace {

using Bench::AllocationCounter;
using Bench::AllocationMeasure;
using Bench::BenchLoad;
using Bench::BenchScene;

// Frames stepped before measuring: long enough for every routine wait (up to 0.5 s), every
// tween loop (up to 2 s) and two turns of the slowest mover (about 3 s each), so every buffer
// has grown to its peak.
constexpr int cWarmupFrames = 400;
constexpr int cMeasuredFrames = 600; // the allocation-only benchmark: 10 s of game time

constexpr BenchLoad cEmpty{};
constexpr BenchLoad cTweensOnly{.tweens = 1000};
constexpr BenchLoad cRoutinesOnly{.routines = 1000};
constexpr BenchLoad cPhysicsOnly{.colliders = 500};
constexpr BenchLoad cFull{.tweens = 1000, .routines = 1000, .colliders = 500};
constexpr BenchLoad cChurn{.churn = 20};

// The figures every frame benchmark reports, over the frames of its timed loop.
void ReportFigures(benchmark::State& state, BenchScene& scene, const AllocationCounter::Totals& allocations,
                   const Bench::BenchStats& before) {
    const double frames = static_cast<double>(std::max<int64_t>(state.iterations(), 1));
    const Bench::BenchStats& after = scene.Stats();
    Engine::World& world = scene.GetWorld();
    state.counters["allocs_per_frame"] = static_cast<double>(allocations.count) / frames;
    state.counters["alloc_bytes_per_frame"] = static_cast<double>(allocations.bytes) / frames;
    state.counters["tweens_active"] = static_cast<double>(world.Tweens().ActiveCount());
    state.counters["routines_running"] = static_cast<double>(world.Routines().RunningCount());
    state.counters["routine_resumes_per_frame"] =
        static_cast<double>(after.routineResumes - before.routineResumes) / frames;
    state.counters["colliders"] = static_cast<double>(world.Physics().ColliderCount());
    state.counters["trigger_pairs"] = static_cast<double>(world.Physics().LastPairCount());
    // Every trigger object has a Mover, so each pair event reaches two of them.
    state.counters["trigger_events_per_frame"] =
        static_cast<double>(after.triggerEnters - before.triggerEnters) / 2.0 / frames;
    state.counters["tweens_completed_per_frame"] =
        static_cast<double>(after.tweensCompleted - before.tweensCompleted) / frames;
    state.counters["receiver_enters_per_frame"] =
        static_cast<double>(after.receiverEnters - before.receiverEnters) / frames;
}

// One frame per iteration, after the warm-up.
void RunFrames(benchmark::State& state, const BenchLoad& load) {
    BenchScene scene(load);
    scene.Step(cWarmupFrames);
    const Bench::BenchStats before = scene.Stats();
    AllocationMeasure measure;
    for (auto _ : state) // NOLINT(clang-analyzer-deadcode.DeadStores): the benchmark loop
        scene.Step();
    const AllocationCounter::Totals allocations = measure.Elapsed();
    ReportFigures(state, scene, allocations, before);
}

void BM_FrameEmpty(benchmark::State& state) { RunFrames(state, cEmpty); }
void BM_FrameTweens(benchmark::State& state) { RunFrames(state, cTweensOnly); }
void BM_FrameRoutines(benchmark::State& state) { RunFrames(state, cRoutinesOnly); }
void BM_FramePhysics(benchmark::State& state) { RunFrames(state, cPhysicsOnly); }
void BM_FrameFull(benchmark::State& state) { RunFrames(state, cFull); }
void BM_FrameChurn(benchmark::State& state) { RunFrames(state, cChurn); }

// The full load over a fixed number of frames, whatever --benchmark_min_time says, with each
// frame's allocations looked at on its own: how many frames allocate at all and the worst one.
// With WELDRUN_BENCH_TRACE_ALLOCS=N the first N allocations of these frames print their stacks.
void BM_FrameFullAllocations(benchmark::State& state) {
    AllocationMeasure setup;
    BenchScene scene(cFull);
    const AllocationCounter::Totals built = setup.Elapsed();
    scene.Step(cWarmupFrames);
    AllocationCounter::Totals total;
    uint64_t worstFrame = 0;
    uint64_t framesThatAllocate = 0;
    for (auto _ : state) { // NOLINT(clang-analyzer-deadcode.DeadStores): the benchmark loop
        AllocationCounter::TraceWindow trace;
        for (int frame = 0; frame < cMeasuredFrames; ++frame) {
            AllocationMeasure measure;
            scene.Step();
            const AllocationCounter::Totals made = measure.Elapsed();
            total.count += made.count;
            total.bytes += made.bytes;
            total.bullet += made.bullet;
            worstFrame = std::max(worstFrame, made.count);
            framesThatAllocate += made.count > 0 ? 1 : 0;
        }
    }
    const double frames = static_cast<double>(cMeasuredFrames) * static_cast<double>(state.iterations());
    state.counters["setup_allocs"] = static_cast<double>(built.count);
    state.counters["setup_bullet_allocs"] = static_cast<double>(built.bullet);
    state.counters["frames"] = frames;
    state.counters["allocs_per_frame"] = static_cast<double>(total.count) / frames;
    state.counters["alloc_bytes_per_frame"] = static_cast<double>(total.bytes) / frames;
    state.counters["bullet_allocs_per_frame"] = static_cast<double>(total.bullet) / frames;
    state.counters["frames_that_allocate"] = static_cast<double>(framesThatAllocate);
    state.counters["worst_frame_allocs"] = static_cast<double>(worstFrame);
}

BENCHMARK(BM_FrameEmpty);
BENCHMARK(BM_FrameTweens)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameRoutines)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FramePhysics)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameFull)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameChurn)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameFullAllocations)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
