/*
 * Steps the game's world one fixed frame at a time under an input script and hands the caller a
 * record of each frame: its phase, level, wall time, CPU time and allocation count. The phase is
 * worked out afresh from the live managers and open panels, so no phase state is kept between
 * frames. Within a frame the order matters: phase and level are read first, then the hook and the
 * script's input run, and the measured step comes last.
 */
#include "bench/RealGamePlay.h"

#include "bench/AllocationCounter.h"

#include "app/InputScript.h"
#include "core/level/GameManager.h"
#include "core/loading/LoadingManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "gameplay/character/InGameCharacterManager.h"
#include "gameplay/gates/GateTrigger.h"
#include "gameplay/gates/InGameGateManager.h"
#include "liveops/offers/SpecialOfferPanel.h"
#include "progression/chest/ChestManager.h"
#include "progression/win/WinPanel.h"
#include "ui/framework/UIManager.h"

#include <array>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>

namespace Bench {
namespace {

using Zalt::Core::GameManager;
using Zalt::InGame::InGameCharacterManager;

constexpr int cMaxFrames = 60 * 60 * 8; // a stuck script ends the run after 8 minutes of game time
constexpr float cGateReach = 4.0f;      // metres from a stat gate that count as passing it

// Indexed by the enum's value, so the order must follow GamePhase. A missing entry would still
// compile and leave a null name.
constexpr std::array<const char*, static_cast<size_t>(GamePhase::Count)> cPhaseNames = {
    "level change", "start screen", "money", "gates", "weld", "final", "chest", "win panel", "offers"};

// The distance is taken in all directions, so a gate counts both ahead and behind: 3 m along and 2
// m aside is about 3.6 m, within reach.
bool NearAGate(const GameManager& game, const InGameCharacterManager& character) {
    auto* gates = game.GetInGameManager<Zalt::InGame::InGameGateManager>();
    if (!gates) return false;
    const Engine::Vec3 at = character.GetPosition();
    for (const Zalt::InGame::GateTrigger* gate : gates->gates)
        if (gate && glm::length(gate->GetTransform().Position() - at) < cGateReach) return true;
    return false;
}

double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The variable is read once, on the first call. It must equal the phase name exactly, spaces
// included, as in "win panel".
bool TracedPhase(GamePhase phase, int level) {
    static const char* wanted = std::getenv("WELDRUN_BENCH_TRACE_PHASE");
    return wanted && level >= 2 && std::strcmp(wanted, PhaseName(phase)) == 0;
}

} // namespace

const char* PhaseName(GamePhase phase) { return cPhaseNames[static_cast<size_t>(phase)]; }

// The first match wins, so the order of the checks sets the priority: an offer open over the chest
// or win panel counts as offers. Missing services give a level change, which makes this callable
// before the game is up.
GamePhase PhaseNow() {
    auto* game = CoreService<GameManager>();
    auto* loading = CoreService<Zalt::Core::LoadingManager>();
    if (!game || !loading || loading->IsOpen() || game->GetLifecycleState() == GameManager::LifecycleState::NoLevel ||
        game->GetLifecycleState() == GameManager::LifecycleState::Loading ||
        game->GetLifecycleState() == GameManager::LifecycleState::Starting)
        return GamePhase::LevelChange;
    if (auto* ui = CoreService<Zalt::Core::UIManager>()) {
        for (Zalt::Core::UIPanel* panel : ui->_panelList)
            if (panel && panel->IsPanelOpen() && dynamic_cast<Zalt::Core::SpecialOfferPanel*>(panel))
                return GamePhase::Offers;
        if (auto* chest = CoreService<Zalt::Core::ChestManager>(); chest && chest->_chestUI && chest->_chestUI->ActiveInHierarchy())
            return GamePhase::Chest;
        if (auto* win = ui->FindPanel<Zalt::Core::WinPanel>(); win && win->IsPanelOpen()) return GamePhase::Win;
    }
    auto* character = game->GetInGameManager<InGameCharacterManager>();
    // This comes after the panel checks, so a panel open before the run starts still gets its own
    // phase.
    if (!character || !character->IsStart()) return GamePhase::Start;
    using State = InGameCharacterManager::CharacterState;
    switch (character->CharacterStateEnum) {
    case State::Weld:
    case State::WeldVertical: return GamePhase::Weld;
    case State::Final:
    case State::FinishFinal: return GamePhase::Final;
    default: return NearAGate(*game, *character) ? GamePhase::Gates : GamePhase::Money;
    }
}

std::string PlayScript(BenchGame& game, const std::filesystem::path& scriptFile,
                       const std::function<void(const PlayedFrame&)>& onFrame, const BeforeFrame& beforeFrame) {
    WeldRun::InputScript script;
    std::string error;
    if (!game.Ready()) return "the game cannot be set up";
    if (!WeldRun::InputScript::Load(scriptFile, script, error)) return error;
    Engine::World& world = game.GetWorld();
    script.Attach(world);
    world.Commands().Register("quit", "End the run", "", [&world](std::string_view) { world.RequestQuit(); });

    for (int frames = 0; !world.QuitRequested() && frames < cMaxFrames; ++frames) {
        PlayedFrame frame;
        // Taken before the input, so a frame whose input opens a panel keeps the phase it began
        // in.
        frame.phase = PhaseNow();
        auto* manager = CoreService<GameManager>();
        frame.level = manager ? manager->GetCurrentLevelNumber() : 0;
        if (beforeFrame) beforeFrame(world, frame.phase, frame.level);
        script.BeforeFrame(world, cGameFrameTime);
        std::optional<AllocationCounter::TraceWindow> trace;
        // Opened before the measuring starts and closed before onFrame, which keeps the callback's
        // own allocations out of the trace.
        if (TracedPhase(frame.phase, frame.level)) trace.emplace();
        AllocationMeasure measure;
        // The CPU clock is read outside the wall clock's pair, so cpuSeconds can come out slightly
        // above seconds.
        const double cpuBegin = ThreadCpuSeconds();
        const auto begin = std::chrono::steady_clock::now();
        world.Step(cGameFrameTime);
        frame.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        frame.cpuSeconds = ThreadCpuSeconds() - cpuBegin;
        frame.allocations = measure.Elapsed().count;
        trace.reset();
        // The frame that builds the next level (a tap on the win panel) belongs to the change.
        if (PhaseNow() == GamePhase::LevelChange) frame.phase = GamePhase::LevelChange;
        onFrame(frame);
    }
    // A quit and the frame limit both end the loop, so the script itself is asked whether it got
    // through.
    if (!script.Finished()) return "the script did not play to its end (a wait was never met)";
    return {};
}

} // namespace Bench
