#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class CounterUnit { Undefined, TimeNanoseconds, Bytes, Count, Percent, FrequencyHz };
// "Undefined", "Time Nanoseconds", "Bytes", "Count", "Percent", "Frequency Hz".
const char* CounterUnitName(CounterUnit unit);

// A counter by index, for setting it every frame without a name lookup.
struct CounterId {
    static constexpr uint32_t cInvalid = 0xffffffffu;
    uint32_t index = cInvalid;
    explicit operator bool() const { return index != cInvalid; }
};

struct CounterInfo {
    std::string category; // "Internal", "Memory", "Render", "Scripts", ...
    std::string name;
    CounterUnit unit = CounterUnit::Undefined;
    double value = 0.0;
};

// Frame timings, memory use and named counters that any system can set (the renderer's draw
// calls, a pool's size). Overlays and the list of available counters read them.
//
// Frame times are measured with the steady clock: the work of a frame (BeginFrame to EndFrame)
// and the interval from one frame start to the next (which includes any wait between frames).
// Averages are exponential, each frame moving them 10 % of the way to the new value; the first
// frame sets them. Memory is sampled every cMemorySamplePeriod frames (and on the first).
//
// Once every counter exists, a frame allocates nothing: counters are kept in arrays, name
// lookups take a string_view, and memory is read from /proc with a stack buffer.
class Profiler {
public:
    // Built-in counters, defined at construction.
    static constexpr const char* cMainThread = "Main Thread";         // Internal, ns: last frame interval
    static constexpr const char* cFrameWork = "Frame Work";           // Internal, ns: last BeginFrame→EndFrame
    static constexpr const char* cSystemUsedMemory = "System Used Memory";     // Memory, bytes: resident set
    static constexpr const char* cHeapUsedMemory = "Heap Used Memory";         // Memory, bytes; 0 if unknown
    static constexpr const char* cHeapReservedMemory = "Heap Reserved Memory"; // Memory, bytes; 0 if unknown
    static constexpr const char* cDrawCalls = "Draw Calls Count";     // Render, count: set by the renderer
    static constexpr const char* cDefaultCategory = "Scripts";        // counters created by SetCounter(name)
    static constexpr int cMemorySamplePeriod = 30;                    // frames
    static constexpr double cSmoothing = 0.1;

    Profiler();

    void BeginFrame();
    void EndFrame();

    // Milliseconds. Zero before the first frame ends (intervals: before the second frame starts,
    // when the first frame's work time stands in).
    double LastFrameMs() const { return mLastWorkMs; }
    double AverageFrameMs() const { return mAverageWorkMs; }
    double LastFrameIntervalMs() const { return mLastIntervalMs; }
    double AverageFrameIntervalMs() const { return mAverageIntervalMs; }
    int64_t FrameCount() const { return mFrameCount; } // frames begun

    // Bytes, as of the last sample.
    uint64_t ResidentBytes() const { return mResidentBytes; }
    uint64_t HeapUsedBytes() const { return mHeapUsedBytes; }
    uint64_t HeapReservedBytes() const { return mHeapReservedBytes; }
    void SampleMemory(); // reads now (a /proc read and an allocator query: a few microseconds)

    // Defines a counter (once; a second definition of the name returns the first, unchanged).
    CounterId DefineCounter(std::string_view category, std::string_view name, CounterUnit unit);
    CounterId FindCounter(std::string_view name) const; // invalid when unknown
    void SetCounter(CounterId id, double value);
    // Sets a counter by name, defining it in cDefaultCategory (unit Undefined) the first time.
    void SetCounter(std::string_view name, double value);
    double Counter(CounterId id) const;
    double Counter(std::string_view name) const; // 0 for an unknown name
    bool HasCounter(std::string_view name) const { return static_cast<bool>(FindCounter(name)); }

    // Every available counter, in definition order (the built-ins first).
    std::vector<std::string> CounterNames() const;
    std::vector<CounterInfo> Counters() const;

private:
    using Clock = std::chrono::steady_clock;

    std::vector<CounterInfo> mCounters;
    std::map<std::string, uint32_t, std::less<>> mIndexByName;
    CounterId mMainThreadId, mFrameWorkId, mResidentId, mHeapUsedId, mHeapReservedId;

    Clock::time_point mFrameStart{};
    bool mInFrame = false;
    int64_t mFrameCount = 0;
    int64_t mFramesSinceMemorySample = 0;
    double mLastWorkMs = 0.0;
    double mAverageWorkMs = 0.0;
    double mLastIntervalMs = 0.0;
    double mAverageIntervalMs = 0.0;
    bool mHasInterval = false;
    uint64_t mResidentBytes = 0;
    uint64_t mHeapUsedBytes = 0;
    uint64_t mHeapReservedBytes = 0;
    long mPageSize = 4096;
};

} // namespace Engine
