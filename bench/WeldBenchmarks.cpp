// Cost of a frame of the real game while the character welds, and the heap allocations such a
// frame makes once the weld-ball pool has grown to its peak (the aim is none): a weld section at
// the first Rate value, and the final, which welds ten times as often (about 100 balls out).
#include "bench/AllocationCounter.h"
#include "bench/BenchGame.h"

#include "core/level/GameManager.h"
#include "core/loading/LoadingManager.h"
#include "core/services/ServiceManager.h"
#include "engine/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"
#include "gameplay/character/Character.h"
#include "gameplay/character/InGameCharacterManager.h"

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

using Bench::AllocationCounter;
using Bench::AllocationMeasure;
using Zalt::InGame::InGameCharacterManager;

constexpr int cBootFrames = 3000; // at most, until the first level plays
// 25 s: the pools hand out their copies oldest first, so the 40 plain balls (3 s each, one per
// 0.3 s) take 12 s before each has been out once; after that nothing new starts.
constexpr int cWeldWarmupFrames = 1500;

constexpr int cWeldMeasuredFrames = 3000; // 50 s
const Engine::Vec3 cFarAway{0.0f, 0.0f, -5000.0f}; // off the level's road: no gates, no final

// The game booted on a private data folder, the run started, the character welding a long
// centre seam far from the level's own road.
class WeldingGame {
public:
    explicit WeldingGame(bool final) { mReady = mGame.Ready() && Boot(final); }

    bool Ready() const { return mReady; }
    Engine::World& GetWorld() { return mGame.GetWorld(); }
    void Step(int frames = 1) { mGame.Step(frames); }
    int CentreWelds() const { return mCharacter ? mCharacter->GetCharacter()->GetWeldCounts().center : 0; }
    int FinalWelds() const { return mCharacter ? mCharacter->GetCharacter()->GetWeldCounts().final : 0; }

private:
    bool Boot(bool final) {
        auto* services = Zalt::Core::ServiceManager::Instance;
        for (int i = 0; i < cBootFrames; ++i) {
            Step();
            auto* game = services ? services->GetCoreManager<Zalt::Core::GameManager>() : nullptr;
            auto* loading = services ? services->GetCoreManager<Zalt::Core::LoadingManager>() : nullptr;
            if (game && loading && game->GetLifecycleState() == Zalt::Core::GameManager::LifecycleState::Playing &&
                !loading->IsOpen()) {
                mCharacter = game->GetInGameManager<InGameCharacterManager>();
                break;
            }
        }
        if (!mCharacter || !mCharacter->GetCharacter()) return false;
        Engine::GameObject& seam = GetWorld().GetScene().CreateObject("BenchSeam");
        seam.SetTag("TrueAreaCenter");
        seam.SetLayer(6);
        seam.GetTransform().SetPosition(cFarAway + Engine::Vec3(0.0f, -0.5f, 1500.0f));
        seam.AddComponent<Engine::BoxCollider>(Engine::Vec3(20.0f, 1.0f, 3100.0f)); // 1.7 km of final and more
        mCharacter->StartCharacter();
        mCharacter->GetCharacter()->GetTransform().SetPosition(cFarAway);
        if (final)
            mCharacter->StartFinal();
        else
            mCharacter->OpenWeld(nullptr);
        return true;
    }

    Bench::BenchGame mGame;
    InGameCharacterManager* mCharacter = nullptr;
    bool mReady = false;
};

void RunWeldFrames(benchmark::State& state, bool final) {
    WeldingGame game(final);
    if (!game.Ready()) {
        state.SkipWithError("the game did not reach a playing level");
        return;
    }
    game.Step(cWeldWarmupFrames);
    const int weldsBefore = final ? game.FinalWelds() : game.CentreWelds();
    AllocationCounter::Totals total;
    uint64_t worstFrame = 0;
    for (auto _ : state) { // NOLINT(clang-analyzer-deadcode.DeadStores): the benchmark loop
        AllocationCounter::TraceWindow trace; // WELDRUN_BENCH_TRACE_ALLOCS=N: the first N stacks
        AllocationMeasure measure;
        game.Step();
        const AllocationCounter::Totals made = measure.Elapsed();
        total.count += made.count;
        total.bytes += made.bytes;
        worstFrame = std::max(worstFrame, made.count);
    }
    const double frames = static_cast<double>(std::max<int64_t>(state.iterations(), 1));
    const int welds = (final ? game.FinalWelds() : game.CentreWelds()) - weldsBefore;
    state.counters["welds_per_frame"] = static_cast<double>(welds) / frames;
    state.counters["allocs_per_frame"] = static_cast<double>(total.count) / frames;
    state.counters["alloc_bytes_per_frame"] = static_cast<double>(total.bytes) / frames;
    state.counters["worst_frame_allocs"] = static_cast<double>(worstFrame);
    state.counters["tweens_active"] = static_cast<double>(game.GetWorld().Tweens().ActiveCount());
}

void BM_WeldSectionFrame(benchmark::State& state) { RunWeldFrames(state, false); }
void BM_FinalWeldFrame(benchmark::State& state) { RunWeldFrames(state, true); }

} // namespace

// A fixed number of frames keeps the character on the seam (the final runs 22.5 m/s).
BENCHMARK(BM_WeldSectionFrame)->Iterations(cWeldMeasuredFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FinalWeldFrame)->Iterations(cWeldMeasuredFrames)->Unit(benchmark::kMicrosecond);
