#include "app/HeadlessRunner.h"

#include "engine/World.h"
#include "engine/core/FrameTimeStats.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

#include <chrono>
#include <cstdio>
#include <fstream>

namespace WeldRun {

int RunHeadless(const RunOptions& options, Engine::World& world, const FrameHook& beforeFrame) {
    const int frames = options.frames > 0 ? options.frames : 600;
    int ran = 0;
    Engine::FrameTimeStats frameTimes; // the work of a frame on this machine, the script's own aside
    while (ran < frames && !world.QuitRequested()) {
        if (beforeFrame) beforeFrame(world);
        const auto begin = std::chrono::steady_clock::now();
        world.Step(options.fixedDeltaTime);
        frameTimes.Add(std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
        ++ran;
    }
    std::printf("weldrun headless: %d frames, %.3f s of game time, %zu objects\n", ran, world.GetClock().Time(),
                world.GetScene().ObjectCount());
    std::printf("weldrun headless: frame time mean %.1f us, p99 %.1f us, max %.1f us\n",
                frameTimes.MeanSeconds() * 1e6, frameTimes.P99Seconds() * 1e6, frameTimes.WorstSeconds() * 1e6);
    if (!options.dumpState.empty() && !WriteStateDump(world, options.dumpState)) return 1;
    return 0;
}

nlohmann::json BuildStateDump(Engine::World& world) {
    nlohmann::json dump = world.Dump().Build();
    dump["frame"] = world.GetClock().FrameCount();
    dump["time"] = world.GetClock().Time();
    return dump;
}

bool WriteStateDump(Engine::World& world, const std::filesystem::path& file) {
    const nlohmann::json dump = BuildStateDump(world);
    const std::filesystem::path temporary = file.string() + ".tmp";
    {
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
