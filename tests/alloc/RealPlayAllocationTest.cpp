// The real game played headless through three levels (bench/scripts/first_levels.json: start
// screen, money, gates, weld sections, final, chest, win panel, offers) with every heap
// allocation of the main thread counted. Level 1 is where pools, caches and buffers grow; from
// level 2 on no frame of play may allocate. Level changes (building the next level) may.
#include "bench/AllocationCounter.h"
#include "bench/RealGamePlay.h"
#include "core/level/GameManager.h"
#include "gameplay/gates/InGameGateManager.h"
#include "gameplay/weld/WeldBallManager.h"
#include "liveops/shop/ShopManager.h"
#include "progression/upgrade/UpgradeManager.h"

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
using WarmCounts = std::array<PhaseCount, static_cast<size_t>(GamePhase::Count)>;

// Plays the three levels, counting the allocations of every frame from level 2 on, by phase.
WarmCounts PlayWarm(Bench::BenchGame& game, const Bench::BeforeFrame& beforeFrame = {}) {
    WarmCounts warm{};
    const std::string error = Bench::PlayScript(
        game, WELDRUN_BENCH_DIR "/scripts/first_levels.json",
        [&](const Bench::PlayedFrame& frame) {
            if (frame.level < 2 || frame.phase == GamePhase::LevelChange) return;
            PhaseCount& count = warm[static_cast<size_t>(frame.phase)];
            ++count.frames;
            count.allocations += frame.allocations;
            if (frame.allocations > count.worstFrame) {
                count.worstFrame = frame.allocations;
                count.worstLevel = frame.level;
            }
        },
        beforeFrame);
    EXPECT_EQ(error, "");
    return warm;
}

void ExpectNoAllocations(const WarmCounts& warm) {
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

TEST(RealPlayAllocationTest, NoFrameOfWarmPlayAllocates) {
    Bench::BenchGame game;
    ExpectNoAllocations(PlayWarm(game));
}

// The player wears another weld-ball material on the start screen, after the level was built for
// the one before (the shop's wear button; a material offer does the same), and welds at the
// fastest Rate: a ball every other frame, each out for seconds, from a pool of the new material.
TEST(RealPlayAllocationTest, AMaterialWornOnTheStartScreenWeldsAtTheFastestRateWithoutAllocating) {
    Bench::BenchGame game;
    int wornAt = 0;
    const auto worn = [](int level) {
        return level % 2 == 0 ? Zalt::Core::WeldBallType::Ruby : Zalt::Core::WeldBallType::Cobalt;
    };
    ExpectNoAllocations(PlayWarm(game, [&](Engine::World&, GamePhase phase, int level) {
        if (level < 2) return;
        auto* shop = Bench::CoreService<Zalt::Core::ShopManager>();
        auto* upgrades = Bench::CoreService<Zalt::Core::UpgradeManager>();
        auto* game = Bench::CoreService<Zalt::Core::GameManager>();
        ASSERT_TRUE(shop && upgrades && game);
        if (phase == GamePhase::Start && wornAt != level) {
            shop->SetWeldSkin(worn(level));
            wornAt = level;
        }
        if (const Zalt::InGame::LevelServices* services = game->Services())
            services->Gates.Rate = upgrades->WeldRateLength() - 1;
    }));
    EXPECT_GE(wornAt, 3);
    auto* balls = Bench::CoreService<Zalt::Core::WeldBallManager>();
    ASSERT_NE(balls, nullptr);
    EXPECT_EQ(balls->_myType, worn(wornAt));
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
