/*
 * Times frames, samples memory and publishes the results as named counters, which other systems
 * can define and set too. BeginFrame measures the interval since the previous start, EndFrame
 * measures the work and, on some frames, calls SampleMemory, so the two are called in pairs around
 * a frame. Calls by name go through FindCounter to an index into mCounters; entries are appended
 * and not removed, so a CounterId stays valid for the profiler's lifetime.
 */
#include "engine/core/Profiler.h"

#include "engine/core/Assert.h"

#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

#if defined(__EMSCRIPTEN__)
#include <emscripten/heap.h>
#include <malloc.h>
#elif defined(__GLIBC__)
#include <malloc.h>
#if __GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33)
#define ENGINE_HAS_MALLINFO2 1
#endif
#endif

namespace Engine {
namespace {

// An average of 16 and a sample of 26 give 17.
double Smooth(double average, double sample) { return average + (sample - average) * Profiler::cSmoothing; }

// Resident pages from /proc/self/statm ("size resident shared ..."), without allocating. In the
// browser, the WebAssembly memory, all of which the page holds.
bool ReadResidentPages(uint64_t& pages) {
#if defined(__EMSCRIPTEN__)
    pages = emscripten_get_heap_size() / static_cast<uint64_t>(::sysconf(_SC_PAGESIZE));
    return true;
#endif
    const int descriptor = ::open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return false;
    char buffer[128];
    // One byte is held back for the terminator, which read does not write and strtoull needs.
    const ssize_t count = ::read(descriptor, buffer, sizeof buffer - 1);
    ::close(descriptor);
    if (count <= 0) return false;
    buffer[count] = '\0';
    char* cursor = buffer;
    // The value is dropped; the call is made to move cursor past the first field.
    std::strtoull(cursor, &cursor, 10); // total program size
    char* end = cursor;
    const unsigned long long resident = std::strtoull(cursor, &end, 10);
    // strtoull leaves end at the start when it finds no digits, so a missing field is a failure
    // and not a count of 0.
    if (end == cursor) return false;
    pages = resident;
    return true;
}

} // namespace

const char* CounterUnitName(CounterUnit unit) {
    switch (unit) {
    case CounterUnit::Undefined: return "Undefined";
    case CounterUnit::TimeNanoseconds: return "Time Nanoseconds";
    case CounterUnit::Bytes: return "Bytes";
    case CounterUnit::Count: return "Count";
    case CounterUnit::Percent: return "Percent";
    case CounterUnit::FrequencyHz: return "Frequency Hz";
    }
    return "Undefined";
}

Profiler::Profiler() {
    // sysconf returns -1 on failure; the 4096 default then stays.
    if (const long size = ::sysconf(_SC_PAGESIZE); size > 0) mPageSize = size;
    mMainThreadId = DefineCounter("Internal", cMainThread, CounterUnit::TimeNanoseconds);
    mFrameWorkId = DefineCounter("Internal", cFrameWork, CounterUnit::TimeNanoseconds);
    mResidentId = DefineCounter("Memory", cSystemUsedMemory, CounterUnit::Bytes);
    mHeapUsedId = DefineCounter("Memory", cHeapUsedMemory, CounterUnit::Bytes);
    mHeapReservedId = DefineCounter("Memory", cHeapReservedMemory, CounterUnit::Bytes);
    // No id is kept, as nothing here sets this one. Defining it now gives it its category and
    // unit; a first SetCounter by name would file it under cDefaultCategory as Undefined.
    DefineCounter("Render", cDrawCalls, CounterUnit::Count);
}

void Profiler::BeginFrame() {
    const Clock::time_point now = Clock::now();
    // The first frame has no earlier start to measure from.
    if (mFrameCount > 0) {
        mLastIntervalMs = std::chrono::duration<double, std::milli>(now - mFrameStart).count();
        mAverageIntervalMs = mHasInterval ? Smooth(mAverageIntervalMs, mLastIntervalMs) : mLastIntervalMs;
        mHasInterval = true;
        SetCounter(mMainThreadId, mLastIntervalMs * 1e6);
    }
    mFrameStart = now;
    mInFrame = true;
    ++mFrameCount;
}

void Profiler::EndFrame() {
    // An EndFrame without a matching BeginFrame changes nothing.
    if (!mInFrame) return;
    mInFrame = false;
    mLastWorkMs = std::chrono::duration<double, std::milli>(Clock::now() - mFrameStart).count();
    mAverageWorkMs = mFrameCount == 1 ? mLastWorkMs : Smooth(mAverageWorkMs, mLastWorkMs);
    SetCounter(mFrameWorkId, mLastWorkMs * 1e6);
    // Holds only until the second BeginFrame, which sets mHasInterval.
    if (!mHasInterval) {
        mLastIntervalMs = mAverageIntervalMs = mLastWorkMs;
        SetCounter(mMainThreadId, mLastWorkMs * 1e6);
    }
    // Tested before the increment, so with a period of 30 the samples fall on ended frames 1, 31,
    // 61 and so on.
    if (mFramesSinceMemorySample == 0) SampleMemory();
    if (++mFramesSinceMemorySample >= cMemorySamplePeriod) mFramesSinceMemorySample = 0;
}

void Profiler::SampleMemory() {
    // A failed read keeps the previous value.
    if (uint64_t pages = 0; ReadResidentPages(pages)) mResidentBytes = pages * static_cast<uint64_t>(mPageSize);
#if defined(ENGINE_HAS_MALLINFO2)
    const struct mallinfo2 info = ::mallinfo2();
    // glibc counts separately mapped blocks in hblkhd, not in uordblks or arena, so both sums add
    // it.
    mHeapUsedBytes = info.uordblks + info.hblkhd;
    mHeapReservedBytes = info.arena + info.hblkhd;
#elif defined(__EMSCRIPTEN__)
    const struct mallinfo info = ::mallinfo();
    mHeapUsedBytes = static_cast<uint64_t>(info.uordblks);
    mHeapReservedBytes = static_cast<uint64_t>(info.arena);
#endif
    SetCounter(mResidentId, static_cast<double>(mResidentBytes));
    SetCounter(mHeapUsedId, static_cast<double>(mHeapUsedBytes));
    SetCounter(mHeapReservedId, static_cast<double>(mHeapReservedBytes));
}

CounterId Profiler::DefineCounter(std::string_view category, std::string_view name, CounterUnit unit) {
    if (const CounterId existing = FindCounter(name)) return existing;
    // The size before the push is the new entry's index: after the six built-ins, the next counter
    // gets 6.
    const CounterId id{static_cast<uint32_t>(mCounters.size())};
    mCounters.push_back({std::string(category), std::string(name), unit, 0.0});
    mIndexByName.emplace(std::string(name), id.index);
    return id;
}

CounterId Profiler::FindCounter(std::string_view name) const {
    // The map's std::less<> compares a string_view directly, so no temporary string is built.
    const auto found = mIndexByName.find(name);
    return found == mIndexByName.end() ? CounterId{} : CounterId{found->second};
}

void Profiler::SetCounter(CounterId id, double value) {
    // A default CounterId fails this check too, since its index is the largest uint32_t.
    ENGINE_ASSERT(id.index < mCounters.size(), "setting an unknown profiler counter");
    mCounters[id.index].value = value;
}

void Profiler::SetCounter(std::string_view name, double value) {
    CounterId id = FindCounter(name);
    if (!id) id = DefineCounter(cDefaultCategory, name, CounterUnit::Undefined);
    mCounters[id.index].value = value;
}

double Profiler::Counter(CounterId id) const {
    ENGINE_ASSERT(id.index < mCounters.size(), "reading an unknown profiler counter");
    return mCounters[id.index].value;
}

double Profiler::Counter(std::string_view name) const {
    const CounterId id = FindCounter(name);
    return id ? mCounters[id.index].value : 0.0;
}

std::vector<std::string> Profiler::CounterNames() const {
    std::vector<std::string> names;
    names.reserve(mCounters.size());
    for (const CounterInfo& counter : mCounters) names.push_back(counter.name);
    return names;
}

std::vector<CounterInfo> Profiler::Counters() const { return mCounters; }

} // namespace Engine
