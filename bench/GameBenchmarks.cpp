// The real game played headless from its start screen through levels 1 to 3 by an input script
// (bench/scripts/first_levels.json: the start screen, the money phase and its gates, the weld
// sections, the final, a chest, the win panel, offers, and the level changes between), each frame
// timed and its heap allocations counted, reported per level and phase. Level 1 is the cold one
// (every pool, cache and buffer grows to its size there); level 2 on is what a player feels
// from then on. The run goes once with the data folder on the disk and once on tmpfs, so the
// cost of saving shows.
#include "bench/AllocationCounter.h"
#include "bench/BenchGame.h"

#include "app/InputScript.h"
#include "core/level/GameManager.h"
#include "core/loading/LoadingManager.h"
#include "core/services/ServiceManager.h"
#include "engine/core/FrameTimeStats.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "gameplay/character/InGameCharacterManager.h"
#include "gameplay/gates/GateTrigger.h"
#include "gameplay/gates/InGameGateManager.h"
#include "liveops/offers/SpecialOfferPanel.h"
#include "progression/chest/ChestManager.h"
#include "progression/win/WinPanel.h"
#include "ui/framework/UIManager.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using Bench::AllocationCounter;
using Bench::AllocationMeasure;
using Zalt::Core::GameManager;
using Zalt::InGame::InGameCharacterManager;

constexpr int cMaxFrames = 60 * 60 * 8; // a stuck script ends the run after 8 minutes of game time
constexpr float cGateReach = 4.0f;      // metres from a stat gate that count as passing it

enum class Phase { LevelChange, Start, Money, Gates, Weld, Final, Chest, Win, Offers, Count };
constexpr std::array<const char*, static_cast<size_t>(Phase::Count)> cPhaseNames = {
    "level change", "start screen", "money", "gates", "weld", "final", "chest", "win panel", "offers"};

template <class T> T* Core() {
    auto* services = Zalt::Core::ServiceManager::Instance;
    return services ? services->GetCoreManager<T>() : nullptr;
}

bool NearAGate(const GameManager& game, const InGameCharacterManager& character) {
    auto* gates = game.GetInGameManager<Zalt::InGame::InGameGateManager>();
    if (!gates) return false;
    const Engine::Vec3 at = character.GetPosition();
    for (const Zalt::InGame::GateTrigger* gate : gates->gates)
        if (gate && glm::length(gate->GetTransform().Position() - at) < cGateReach) return true;
    return false;
}

// What the player sees in the frame about to run.
Phase PhaseNow() {
    auto* game = Core<GameManager>();
    auto* loading = Core<Zalt::Core::LoadingManager>();
    if (!game || !loading || loading->IsOpen() || game->GetLifecycleState() == GameManager::LifecycleState::NoLevel ||
        game->GetLifecycleState() == GameManager::LifecycleState::Loading ||
        game->GetLifecycleState() == GameManager::LifecycleState::Starting)
        return Phase::LevelChange;
    if (auto* ui = Core<Zalt::Core::UIManager>()) {
        for (Zalt::Core::UIPanel* panel : ui->_panelList)
            if (panel && panel->IsPanelOpen() && dynamic_cast<Zalt::Core::SpecialOfferPanel*>(panel)) return Phase::Offers;
        if (auto* chest = Core<Zalt::Core::ChestManager>(); chest && chest->_chestUI && chest->_chestUI->ActiveInHierarchy())
            return Phase::Chest;
        if (auto* win = ui->FindPanel<Zalt::Core::WinPanel>(); win && win->IsPanelOpen()) return Phase::Win;
    }
    auto* character = game->GetInGameManager<InGameCharacterManager>();
    if (!character || !character->IsStart()) return Phase::Start;
    using State = InGameCharacterManager::CharacterState;
    switch (character->CharacterStateEnum) {
    case State::Weld:
    case State::WeldVertical: return Phase::Weld;
    case State::Final:
    case State::FinishFinal: return Phase::Final;
    default: return NearAGate(*game, *character) ? Phase::Gates : Phase::Money;
    }
}

struct PhaseFigures {
    Engine::FrameTimeStats times;
    uint64_t allocations = 0;
    uint64_t worstFrameAllocations = 0;

    void Add(double seconds, uint64_t allocated) {
        times.Add(seconds);
        allocations += allocated;
        worstFrameAllocations = std::max(worstFrameAllocations, allocated);
    }
    double AllocsPerFrame() const {
        return times.Frames() ? static_cast<double>(allocations) / static_cast<double>(times.Frames()) : 0.0;
    }
};

// WELDRUN_BENCH_TRACE_PHASE="money" (with WELDRUN_BENCH_TRACE_ALLOCS=N) traces the allocations of
// that phase only, from level 2 on.
bool TracedPhase(Phase phase, int level) {
    static const char* wanted = std::getenv("WELDRUN_BENCH_TRACE_PHASE");
    return wanted && level >= 2 && std::strcmp(wanted, cPhaseNames[static_cast<size_t>(phase)]) == 0;
}

void PlayFirstLevels(benchmark::State& state, const char* dataParent) {
    for (auto _ : state) {
        Bench::BenchGame game(dataParent);
        WeldRun::InputScript script;
        std::string error;
        if (!game.Ready() || !WeldRun::InputScript::Load(WELDRUN_BENCH_DIR "/scripts/first_levels.json", script, error)) {
            state.SkipWithError(error.empty() ? "the game cannot be set up" : error.c_str());
            return;
        }
        Engine::World& world = game.GetWorld();
        script.Attach(world);
        world.Commands().Register("quit", "End the run", "", [&world](std::string_view) { world.RequestQuit(); });

        // (level, phase) → figures; level 0 holds the level changes.
        std::map<std::pair<int, Phase>, PhaseFigures> figures;
        PhaseFigures play, warmPlay;
        // Each level change is a run of consecutive level-change frames, named by the level it arrives at.
        struct LevelChange {
            int level = 0;
            int frames = 0;
            double seconds = 0.0, worstSeconds = 0.0;
        };
        std::vector<LevelChange> changes;
        bool inChange = false;
        int frames = 0;
        while (!world.QuitRequested() && frames < cMaxFrames) {
            Phase phase = PhaseNow();
            auto* manager = Core<GameManager>();
            const int level = manager ? manager->GetCurrentLevelNumber() : 0;
            script.BeforeFrame(world, Bench::cGameFrameTime);
            std::optional<AllocationCounter::TraceWindow> trace;
            if (TracedPhase(phase, level)) trace.emplace();
            AllocationMeasure measure;
            const auto begin = std::chrono::steady_clock::now();
            world.Step(Bench::cGameFrameTime);
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
            const uint64_t allocated = measure.Elapsed().count;
            trace.reset();
            ++frames;
            // The frame that builds the next level (a tap on the win panel) belongs to the change.
            if (PhaseNow() == Phase::LevelChange) phase = Phase::LevelChange;
            if (phase == Phase::LevelChange) {
                figures[{0, phase}].Add(seconds, allocated);
                if (!inChange) changes.emplace_back();
                inChange = true;
                LevelChange& current = changes.back();
                ++current.frames;
                current.seconds += seconds;
                current.worstSeconds = std::max(current.worstSeconds, seconds);
                continue;
            }
            if (inChange) changes.back().level = level;
            inChange = false;
            figures[{level, phase}].Add(seconds, allocated);
            play.Add(seconds, allocated);
            if (level >= 2) warmPlay.Add(seconds, allocated);
        }
        if (!script.Finished()) {
            state.SkipWithError("the script did not play to its end (a wait was never met)");
            return;
        }

        std::printf("\nthe first levels played with the data folder in %s: %d frames\n", dataParent, frames);
        std::printf("%-6s %-13s %7s %9s %9s %10s %12s %12s\n", "level", "phase", "frames", "mean µs", "p99 µs",
                    "worst µs", "allocs/frame", "worst allocs");
        for (const auto& [key, value] : figures)
            std::printf("%-6s %-13s %7lld %9.1f %9.1f %10.1f %12.3f %12llu\n",
                        key.first ? std::to_string(key.first).c_str() : "-", cPhaseNames[static_cast<size_t>(key.second)],
                        static_cast<long long>(value.times.Frames()), value.times.MeanSeconds() * 1e6,
                        value.times.P99Seconds() * 1e6, value.times.WorstSeconds() * 1e6, value.AllocsPerFrame(),
                        static_cast<unsigned long long>(value.worstFrameAllocations));
        for (const LevelChange& c : changes)
            std::printf("level change to level %d: %d frames, %.2f ms of frames, worst frame %.2f ms\n", c.level,
                        c.frames, c.seconds * 1e3, c.worstSeconds * 1e3);
        std::fflush(stdout);

        // The first change builds the first level from nothing; the ones after are what a player waits through.
        double worstChange = 0.0, worstChangeFrame = 0.0;
        for (size_t i = 1; i < changes.size(); ++i) {
            worstChange = std::max(worstChange, changes[i].seconds);
            worstChangeFrame = std::max(worstChangeFrame, changes[i].worstSeconds);
        }
        state.counters["play_mean_us"] = play.times.MeanSeconds() * 1e6;
        state.counters["play_p99_us"] = play.times.P99Seconds() * 1e6;
        state.counters["play_worst_us"] = play.times.WorstSeconds() * 1e6;
        state.counters["warm_allocs_per_frame"] = warmPlay.AllocsPerFrame();
        state.counters["warm_worst_frame_allocs"] = static_cast<double>(warmPlay.worstFrameAllocations);
        state.counters["change_worst_frame_us"] = worstChangeFrame * 1e6;
        state.counters["change_cpu_ms"] = worstChange * 1e3;
    }
}

void BM_RealGameOnDisk(benchmark::State& state) { PlayFirstLevels(state, "/var/tmp"); }
void BM_RealGameOnTmpfs(benchmark::State& state) { PlayFirstLevels(state, "/dev/shm"); }

} // namespace

BENCHMARK(BM_RealGameOnDisk)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RealGameOnTmpfs)->Iterations(1)->Unit(benchmark::kMillisecond);
