/*
 * Drives a world without a display and reports on it. RunHeadless feeds frame times to a
 * FixedStepLoop until it is done or a stop signal comes, then prints the step count, the timings
 * and the state digest. BuildStateDump gathers the world's state as JSON and WriteStateDump puts
 * it on disk. The exit code is 1 if a requested dump cannot be written, otherwise 0.
 */
#include "app/HeadlessRunner.h"

#include "app/FixedStepLoop.h"
#include "app/StateDigest.h"
#include "app/StopSignals.h"
#include "core/save/DataManager.h"
#include "engine/World.h"
#include "engine/core/Profiler.h"
#include "engine/core/FrameTimeStats.h"
#include "engine/platform/Preferences.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>

namespace WeldRun {

int RunHeadless(const RunOptions& options, Engine::World& world, const FrameHook& beforeFrame) {
    // Without a frame count the run is held to 600 steps, 10 s at 60 steps a second, so it has an
    // end even if nothing asks to quit.
    FixedStepLoop loop(world, options.frames > 0 ? options.frames : 600, beforeFrame);
    Engine::FrameTimeStats frameTimes; // the work of a step on this machine, the script's own aside
    // The frame times a display would give: fixed, or an uneven seeded mix of 5-50 ms.
    std::mt19937 uneven(static_cast<uint32_t>(options.unevenFrameSeed));
    std::uniform_int_distribution<int> microseconds(5000, 50000);
    const StopSignals stopSignals;
    while (!loop.Done()) {
        if (const int signal = stopSignals.Received()) {
            Engine::Log::Info("{} received: the run ends here, as a closed window does", SignalName(signal));
            break;
        }
        // A negative seed means even frames. An uneven frame of at most 50 ms is just under three
        // steps, so with the remainder carried over it stays within the four that Advance allows
        // and loses no time.
        const double frameSeconds = options.unevenFrameSeed >= 0 ? microseconds(uneven) * 1e-6
                                                                 : static_cast<double>(options.fixedDeltaTime);
        const auto begin = std::chrono::steady_clock::now();
        const int steps = loop.Advance(frameSeconds);
        const double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        // A frame that ran no step adds no sample, so the division never sees zero.
        for (int i = 0; i < steps; ++i) frameTimes.Add(spent / steps);
    }
    std::printf("weldrun headless: %lld frames, %.3f s of game time, %zu objects\n",
                static_cast<long long>(loop.Steps()), world.GetClock().Time(), world.GetScene().ObjectCount());
    std::printf("weldrun headless: frame time mean %.1f us, p99 %.1f us, max %.1f us\n",
                frameTimes.MeanSeconds() * 1e6, frameTimes.P99Seconds() * 1e6, frameTimes.WorstSeconds() * 1e6);
    std::printf("state digest: %s\n", StateDigest(world).c_str());
    if (!options.dumpState.empty() && !WriteStateDump(world, options.dumpState)) return 1;
    return 0;
}

nlohmann::json BuildStateDump(Engine::World& world) {
    nlohmann::json dump = world.Dump().Build();
    dump["frame"] = world.GetClock().FrameCount();
    dump["time"] = world.GetClock().Time();
    // Memory as the process sees it now (soak runs watch these for growth level after level).
    Engine::Profiler& profiler = world.GetProfiler();
    profiler.SampleMemory();
    dump["memory"] = {{"residentBytes", profiler.ResidentBytes()}, {"heapUsedBytes", profiler.HeapUsedBytes()}};
    // Added last, so the digest is worked out from the dump before it has a digest entry.
    dump["digest"] = StateDigest(dump, world.Prefs().GetString(Zalt::Core::DataManager::SaveKey));
    return dump;
}

bool WriteStateDump(Engine::World& world, const std::filesystem::path& file) {
    const nlohmann::json dump = BuildStateDump(world);
    const std::filesystem::path temporary = file.string() + ".tmp";
    {
        // The block closes the stream before the rename. Writing beside the target and renaming
        // leaves an earlier dump intact when the write fails.
        std::ofstream out(temporary, std::ios::trunc);
        out << dump.dump(2) << '\n';
        if (!out.flush()) {
            Engine::Log::Error("cannot write the state dump '{}'", file.string());
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, file, error);
    if (error) {
        Engine::Log::Error("cannot write the state dump '{}': {}", file.string(), error.message());
        return false;
    }
    return true;
}

} // namespace WeldRun
