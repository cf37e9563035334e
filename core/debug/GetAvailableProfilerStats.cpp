/*
 * Turns the profiler's counters into one sorted block of text, which goes to a file, to the log
 * and back to the caller.
 */
#include "core/debug/GetAvailableProfilerStats.h"

#include "core/save/FileManager.h"
#include "engine/core/Log.h"
#include "engine/core/Profiler.h"

#include <algorithm>
#include <fmt/format.h>

namespace Zalt::Core {

std::string GetAvailableProfilerStats::EnumerateProfilerStats(const Engine::Profiler& profiler) {
    // A vector of its own, so sorting does not disturb the profiler's order.
    std::vector<Engine::CounterInfo> counters = profiler.Counters();
    std::sort(counters.begin(), counters.end(), [](const Engine::CounterInfo& a, const Engine::CounterInfo& b) {
        // The name decides only between counters of the same category.
        return a.category != b.category ? a.category < b.category : a.name < b.name;
    });
    std::string text = "Available stats:\n";
    for (const Engine::CounterInfo& counter : counters)
        text += fmt::format("{}\t\t - {}\t\t - {}\n", counter.category, counter.name,
                            Engine::CounterUnitName(counter.unit));
    FileManager::WriteToFile("AvailableStats.txt", text);
    Engine::Log::Info("{}", text);
    return text;
}

} // namespace Zalt::Core
