/*
 * Shows four profiler counters as text while enabled. OnEnable starts the recorders, each Update
 * samples them before BuildText reads them, and OnDisable stops them.
 */
#include "core/debug/ProfilerController.h"

#include "core/debug/GetAvailableProfilerStats.h"
#include "engine/World.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <fmt/format.h>

namespace Zalt::Core {

namespace {
constexpr uint64_t cMegabyte = 1048576;
}

void ProfilerController::Awake() {
    // Both strings are rebuilt every frame; room reserved once spares them allocations while the
    // text stays within it.
    statsText.reserve(cTextCapacity);
    _shown.reserve(cTextCapacity);
    if (!_text) _text = GetGameObject().GetComponentInChildren<Engine::Text>(true);
}

void ProfilerController::OnEnable() {
    const Engine::Profiler& profiler = GetWorld().GetProfiler();
    systemMemoryRecorder.Start(profiler, Engine::Profiler::cSystemUsedMemory, 1);
    gcMemoryRecorder.Start(profiler, Engine::Profiler::cHeapReservedMemory, 1);
    // Frame time is averaged over 15 samples to steady the reading; the others are read through
    // LastValue, so one sample is enough.
    mainThreadTimeRecorder.Start(profiler, Engine::Profiler::cMainThread, 15);
    drawCallsRecorder.Start(profiler, Engine::Profiler::cDrawCalls, 1);
    GetAvailableProfilerStats::EnumerateProfilerStats(profiler);
}

void ProfilerController::OnDisable() {
    // Dispose only stops sampling. The old samples stay readable until the next Start resets the
    // count.
    systemMemoryRecorder.Dispose();
    gcMemoryRecorder.Dispose();
    mainThreadTimeRecorder.Dispose();
    drawCallsRecorder.Dispose();
}

void ProfilerController::Update() {
    const Engine::Profiler& profiler = GetWorld().GetProfiler();
    systemMemoryRecorder.Sample(profiler);
    gcMemoryRecorder.Sample(profiler);
    mainThreadTimeRecorder.Sample(profiler);
    drawCallsRecorder.Sample(profiler);
    BuildText();
    if (!_text) return;
    _shown = statsText;
    for (char& c : _shown)
        if (c == '\t') c = ' ';
    _text->text = _shown;
}

void ProfilerController::BuildText() {
    // Nanoseconds. The sum is divided by the full 15 slots, so readings start low after enabling:
    // three samples of 15 ms give 3 ms, shown as 334 fps.
    const double frameNs = mainThreadTimeRecorder.Average();
    const auto fps = frameNs > 0.0 ? static_cast<long long>(std::ceil(1e9 / frameNs)) : 0LL;
    statsText.clear();
    auto out = std::back_inserter(statsText);
    fmt::format_to(out, "Fps:\t\t       {}\n", fps);
    fmt::format_to(out, "Frame Time:\t       {:.1f} ms\n", frameNs * 1e-6);
    // Integer division rounds down, so 2.9 megabytes shows as 2.
    fmt::format_to(out, "GC Memory:\t       {} mb\n", static_cast<uint64_t>(gcMemoryRecorder.LastValue()) / cMegabyte);
    fmt::format_to(out, "System Memory: {} mb\n", static_cast<uint64_t>(systemMemoryRecorder.LastValue()) / cMegabyte);
    fmt::format_to(out, "Draw Calls:\t       {}\n", static_cast<long long>(drawCallsRecorder.LastValue()));
}

} // namespace Zalt::Core
