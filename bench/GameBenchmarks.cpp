// The real game played headless from its start screen through levels 1 to 3 by an input script
// (bench/scripts/first_levels.json: the start screen, the money phase and its gates, the weld
// sections, the final, a chest, the win panel, offers, and the level changes between), each frame
// timed and its heap allocations counted, reported per level and phase. Level 1 is the cold one
// (every pool, cache and buffer grows to its size there); level 2 on is what a player feels
// from then on. The run goes once with the data folder on the disk and once on tmpfs, so the
// cost of saving shows.
#include "bench/RealGamePlay.h"

#include "core/level/GameManager.h"
#include "engine/core/FrameTimeStats.h"
#include "engine/scene/Transform.h"
#include "gameplay/money/InGameMoneyManager.h"
#include "gameplay/money/Money.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

using Bench::CoreService;
using Phase = Bench::GamePhase;
using Zalt::Core::GameManager;

struct PhaseFigures {
    Engine::FrameTimeStats times;
    double worstCpuSeconds = 0.0;
    uint64_t allocations = 0;
    uint64_t worstFrameAllocations = 0;

    void Add(double seconds, double cpuSeconds, uint64_t allocated) {
        times.Add(seconds);
        worstCpuSeconds = std::max(worstCpuSeconds, cpuSeconds);
        allocations += allocated;
        worstFrameAllocations = std::max(worstFrameAllocations, allocated);
    }

    double AllocsPerFrame() const {
        return times.Frames() ? static_cast<double>(allocations) / static_cast<double>(times.Frames()) : 0.0;
    }
};

// A level change: a run of consecutive level-change frames, named by the level it arrives at.
struct LevelChange {
    int level = 0;
    int frames = 0;
    double seconds = 0.0, worstSeconds = 0.0;
};

// What one run of a script measured: per (level, phase), level 0 holding the level changes.
struct PlayFigures {
    std::map<std::pair<int, Phase>, PhaseFigures> phases;
    PhaseFigures play, warmPlay;
    std::vector<LevelChange> changes;
    std::map<int, PhaseFigures> levels; // every frame of a level but its level change
    int frames = 0;
};

// Plays the script on a new game whose data folder is in dataParent; false (error set) when the
// game cannot be set up or the script does not play to its end.
bool PlayScript(const char* dataParent, const char* scriptPath, const Bench::BeforeFrame& beforeFrame,
                PlayFigures& out, std::string& error) {
    Bench::BenchGame game(dataParent);
    bool inChange = false;
    error = Bench::PlayScript(game, scriptPath, [&](const Bench::PlayedFrame& frame) {
        ++out.frames;
        if (frame.phase == Phase::LevelChange) {
            out.phases[{0, frame.phase}].Add(frame.seconds, frame.cpuSeconds, frame.allocations);
            if (!inChange) out.changes.emplace_back();
            inChange = true;
            LevelChange& current = out.changes.back();
            ++current.frames;
            current.seconds += frame.seconds;
            current.worstSeconds = std::max(current.worstSeconds, frame.seconds);
            return;
        }
        if (inChange) out.changes.back().level = frame.level;
        inChange = false;
        out.phases[{frame.level, frame.phase}].Add(frame.seconds, frame.cpuSeconds, frame.allocations);
        out.levels[frame.level].Add(frame.seconds, frame.cpuSeconds, frame.allocations);
        out.play.Add(frame.seconds, frame.cpuSeconds, frame.allocations);
        if (frame.level >= 2) out.warmPlay.Add(frame.seconds, frame.cpuSeconds, frame.allocations);
    }, beforeFrame);
    return error.empty();
}

void PrintFigures(const PlayFigures& figures, const std::string& title) {
    std::printf("\n%s: %d frames\n", title.c_str(), figures.frames);
    std::printf("%-6s %-13s %7s %9s %9s %10s %10s %12s %12s\n", "level", "phase", "frames", "mean µs", "p99 µs",
                "worst µs", "worst cpu", "allocs/frame", "worst allocs");
    for (const auto& [key, value] : figures.phases)
        std::printf("%-6s %-13s %7lld %9.1f %9.1f %10.1f %10.1f %12.3f %12llu\n",
                    key.first ? std::to_string(key.first).c_str() : "-", Bench::PhaseName(key.second),
                    static_cast<long long>(value.times.Frames()), value.times.MeanSeconds() * 1e6,
                    value.times.P99Seconds() * 1e6, value.times.WorstSeconds() * 1e6, value.worstCpuSeconds * 1e6,
                    value.AllocsPerFrame(),
                    static_cast<unsigned long long>(value.worstFrameAllocations));
    for (const LevelChange& c : figures.changes)
        std::printf("level change to level %d: %d frames, %.2f ms of frames, worst frame %.2f ms\n", c.level, c.frames,
                    c.seconds * 1e3, c.worstSeconds * 1e3);
    std::fflush(stdout);
}

void PlayFirstLevels(benchmark::State& state, const char* dataParent) {
    for (auto _ : state) { // NOLINT(clang-analyzer-deadcode.DeadStores): the benchmark loop
        PlayFigures figures;
        std::string error;
        if (!PlayScript(dataParent, WELDRUN_BENCH_DIR "/scripts/first_levels.json", nullptr, figures, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        PrintFigures(figures, std::string("the first levels played with the data folder in ") + dataParent);

        // The first change builds the first level from nothing; the ones after are what a player waits through.
        double worstChange = 0.0, worstChangeFrame = 0.0;
        for (size_t i = 1; i < figures.changes.size(); ++i) {
            worstChange = std::max(worstChange, figures.changes[i].seconds);
            worstChangeFrame = std::max(worstChangeFrame, figures.changes[i].worstSeconds);
        }
        state.counters["play_mean_us"] = figures.play.times.MeanSeconds() * 1e6;
        state.counters["play_p99_us"] = figures.play.times.P99Seconds() * 1e6;
        state.counters["play_worst_us"] = figures.play.times.WorstSeconds() * 1e6;
        state.counters["play_worst_cpu_us"] = figures.play.worstCpuSeconds * 1e6;
        state.counters["warm_allocs_per_frame"] = figures.warmPlay.AllocsPerFrame();
        state.counters["warm_worst_frame_allocs"] = static_cast<double>(figures.warmPlay.worstFrameAllocations);
        state.counters["change_worst_frame_us"] = worstChangeFrame * 1e6;
        state.counters["change_cpu_ms"] = worstChange * 1e3;
    }
}

void BM_RealGameOnDisk(benchmark::State& state) { PlayFirstLevels(state, "/var/tmp"); }
void BM_RealGameOnTmpfs(benchmark::State& state) { PlayFirstLevels(state, "/dev/shm"); }

// Level 1 played by the same script twice: as laid out, and with every note on the road joined
// by nine more around it, before the run starts. The ratio of the frame costs is the figure.
constexpr int cNoteFactor = 10;
// Around each laid note, on the road and overlapping it: a 3 x 3 block 0.6 m apart, and one ahead.
constexpr std::array<Engine::Vec3, cNoteFactor - 1> cExtraNoteOffsets = {{{-0.6f, 0.0f, -0.8f},
                                                                           {0.0f, 0.0f, -0.8f},
                                                                           {0.6f, 0.0f, -0.8f},
                                                                           {-0.6f, 0.0f, 0.0f},
                                                                           {0.6f, 0.0f, 0.0f},
                                                                           {-0.6f, 0.0f, 0.8f},
                                                                           {0.0f, 0.0f, 0.8f},
                                                                           {0.6f, 0.0f, 0.8f},
                                                                           {0.0f, 0.0f, 1.6f}}};

// Lays the extra notes once, on level 1's start screen; counts the notes on the road.
Bench::BeforeFrame MultiplyNotes(bool multiply, size_t& notes) {
    return [multiply, &notes, done = false](Engine::World&, Phase phase, int level) mutable {
        if (done || phase != Phase::Start || level != 1) return;
        auto* game = CoreService<GameManager>();
        auto* money = game ? game->GetInGameManager<Zalt::InGame::InGameMoneyManager>() : nullptr;
        if (!money) return;
        done = true;
        const std::vector<Zalt::InGame::Money*> laid = money->LaidOut();
        notes = laid.size();
        if (!multiply) return;
        for (const Zalt::InGame::Money* note : laid)
            for (const Engine::Vec3& offset : cExtraNoteOffsets)
                if (Zalt::InGame::Money* extra = money->CreateMoney()) {
                    extra->SetPosition(note->GetTransform().Position() + offset);
                    ++notes;
                }
    };
}

void BM_TenTimesTheNotes(benchmark::State& state) {
    for (auto _ : state) { // NOLINT(clang-analyzer-deadcode.DeadStores): the benchmark loop
        PlayFigures normal, tenfold;
        size_t normalNotes = 0, tenfoldNotes = 0;
        std::string error;
        if (!PlayScript("/dev/shm", WELDRUN_BENCH_DIR "/scripts/level_one.json", MultiplyNotes(false, normalNotes),
                        normal, error) ||
            !PlayScript("/dev/shm", WELDRUN_BENCH_DIR "/scripts/level_one.json", MultiplyNotes(true, tenfoldNotes),
                        tenfold, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        if (normalNotes == 0 || tenfoldNotes < normalNotes * cNoteFactor) {
            state.SkipWithError("level 1 laid no notes, or the extra ones could not be laid");
            return;
        }
        PrintFigures(normal, "level 1 with its " + std::to_string(normalNotes) + " notes");
        PrintFigures(tenfold, "level 1 with " + std::to_string(tenfoldNotes) + " notes");
        const PhaseFigures& normalLevel = normal.levels[1];
        const PhaseFigures& tenfoldLevel = tenfold.levels[1];
        const auto ratio = [](double a, double b) { return b > 0.0 ? a / b : 0.0; };
        const double money = ratio(tenfold.phases[{1, Phase::Money}].times.MeanSeconds(),
                                   normal.phases[{1, Phase::Money}].times.MeanSeconds());
        std::printf("ten times the notes: %.2fx the mean frame, %.2fx in the money phase, %.2fx the p99\n",
                    ratio(tenfoldLevel.times.MeanSeconds(), normalLevel.times.MeanSeconds()), money,
                    ratio(tenfoldLevel.times.P99Seconds(), normalLevel.times.P99Seconds()));
        std::fflush(stdout);
        state.counters["notes"] = static_cast<double>(normalNotes);
        state.counters["notes_tenfold"] = static_cast<double>(tenfoldNotes);
        state.counters["mean_us"] = normalLevel.times.MeanSeconds() * 1e6;
        state.counters["mean_us_tenfold"] = tenfoldLevel.times.MeanSeconds() * 1e6;
        state.counters["cost_ratio"] = ratio(tenfoldLevel.times.MeanSeconds(), normalLevel.times.MeanSeconds());
        state.counters["money_ratio"] = money;
        state.counters["p99_ratio"] = ratio(tenfoldLevel.times.P99Seconds(), normalLevel.times.P99Seconds());
        state.counters["worst_us_tenfold"] = tenfoldLevel.times.WorstSeconds() * 1e6;
    }
}

} // namespace

BENCHMARK(BM_RealGameOnDisk)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RealGameOnTmpfs)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TenTimesTheNotes)->Iterations(1)->Unit(benchmark::kMillisecond);
