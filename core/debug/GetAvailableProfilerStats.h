#pragma once
#include <string>

namespace Engine {
class Profiler;
}

namespace Zalt::Core {

// The list of the profiler's counters, sorted by category then name, into "AvailableStats.txt" in
// the data folder and the log.
class GetAvailableProfilerStats {
public:
    static std::string EnumerateProfilerStats(const Engine::Profiler& profiler); // returns the text
};

} // namespace Zalt::Core
