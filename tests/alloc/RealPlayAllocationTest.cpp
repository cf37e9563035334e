// The real game played headless through three levels (bench/scripts/first_levels.json: start
// screen, money, gates, weld sections, final, chest, win panel, offers) with every heap
// allocation of the main thread counted. Level 1 is where pools, caches and buffers grow; from
// level 2 on no frame of play may allocate. Level changes (building the next level) may.
#include "bench/AllocationCounter.h"
#include "bench/RealGamePlay.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

using Bench::GamePhase;

struct PhaseCount {
    uint64_t frames = 0;
    uint64_t allocations = 0;
    uint64_t worstFrame = 0;
    int worstLevel = 0;
};

TEST(RealPlayAllocationTest, NoFrameOfWarmPlayAllocates) {
    Bench::BenchGame game;
    std::array<PhaseCount, static_cast<size_t>(GamePhase::Count)> warm{};
    const std::string error =
        Bench::PlayScript(game, WELDRUN_BENCH_DIR "/scripts/first_levels.json", [&](const Bench::PlayedFrame& frame) {
            if (frame.level < 2 || frame.phase == GamePhase::LevelChange) return;
            PhaseCount& count = warm[static_cast<size_t>(frame.phase)];
            ++count.frames;
            count.allocations += frame.allocations;
            if (frame.allocations > count.worstFrame) {
                count.worstFrame = frame.allocations;
                count.worstLevel = frame.level;
            }
        });
    ASSERT_EQ(error, "");
    for (size_t i = 0; i < warm.size(); ++i) {
        const auto phase = static_cast<GamePhase>(i);
        if (phase == GamePhase::LevelChange) continue;
        const PhaseCount& count = warm[i];
        EXPECT_GT(count.frames, 0u) << "the script never reached the " << Bench::PhaseName(phase) << " phase";
        EXPECT_EQ(count.allocations, 0u) << Bench::PhaseName(phase) << ": " << count.allocations << " allocations in "
                                         << count.frames << " frames; the worst frame made " << count.worstFrame
                                         << " (level " << count.worstLevel
                                         << "); trace them with WELDRUN_BENCH_TRACE_PHASE, see bench/README.md";
    }
}

// The counter itself: it sees the main thread's allocations, Bullet's through the engine's pool.
TEST(RealPlayAllocationTest, TheCounterSeesAnAllocation) {
    Bench::AllocationMeasure measure;
    void* block = ::operator new(16); // a call, not a new-expression: the compiler may not drop it
    const uint64_t counted = measure.Elapsed().count;
    ::operator delete(block);
    EXPECT_EQ(counted, 1u);
}

} // namespace
