#pragma once
// The real game played headless by an input script, frame by frame, each frame timed, its heap
// allocations counted (AllocationCounter) and put down to the level and the phase the player
// was in. Shared by the real-game benchmark and the allocation test.
#include "bench/BenchGame.h"
#include "core/services/ServiceManager.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace Bench {

enum class GamePhase { LevelChange, Start, Money, Gates, Weld, Final, Chest, Win, Offers, Count };
const char* PhaseName(GamePhase phase); // "level change", "start screen", "money", ... "offers"

// What the player sees in the frame about to run.
GamePhase PhaseNow();

// The game's service of type T, or null before the services are up.
template <class T> T* CoreService() {
    auto* services = Zalt::Core::ServiceManager::Instance;
    return services ? services->GetCoreManager<T>() : nullptr;
}

// Called before each frame (before the script's input) with the phase about to run and the level.
using BeforeFrame = std::function<void(Engine::World&, GamePhase, int)>;

struct PlayedFrame {
    int level = 0; // the level number shown while it ran
    GamePhase phase = GamePhase::LevelChange;
    double seconds = 0.0;     // wall time of World::Step
    double cpuSeconds = 0.0;  // the main thread's CPU time in it (a preempted frame shows a long wall time only)
    uint64_t allocations = 0; // heap allocations of the main thread during the step
};

// Plays `script` (an input script, app/InputScript.h; its "quit" command ends the run) to its end,
// at most 8 minutes of game time, calling onFrame after every frame. The frame that builds the
// next level counts to the level change. Returns an error, or "" when the script played through.
// WELDRUN_BENCH_TRACE_PHASE=<phase name> (with WELDRUN_BENCH_TRACE_ALLOCS=N) traces that phase's
// allocations from level 2 on.
std::string PlayScript(BenchGame& game, const std::filesystem::path& script,
                       const std::function<void(const PlayedFrame&)>& onFrame, const BeforeFrame& beforeFrame = {});

} // namespace Bench
