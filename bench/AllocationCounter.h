#pragma once
#include <cstddef>
#include <cstdint>

namespace Bench {

// Counts the heap allocations of the calling thread: the program replaces the global operator
// new and delete (AllocationCounter.cpp) with versions that bump thread-local counters and
// forward to malloc / free. Bullet's memory comes from the engine's pool (BulletHeap.h), which
// takes its chunks through operator new, so Bullet's growth is counted too. Counting costs a
// couple of adds per allocation.
//
// Tracing: with WELDRUN_BENCH_TRACE_ALLOCS=N in the environment, the first N allocations made
// while a trace window is open (see TraceWindow) print their size and call stack to stderr, to
// find where a frame allocates. Build with RelWithDebInfo and pipe through c++filt.
struct AllocationCounter {
    struct Totals {
        uint64_t count = 0;  // every allocation of this thread: operator new (all forms)
        uint64_t bytes = 0;  // bytes asked for
        uint64_t bullet = 0; // heap requests of Bullet's pool (chunks, large blocks), any thread
    };

    static Totals Now();

    // While a window is open, allocations are traced (when tracing is asked for). Not nested.
    class TraceWindow {
    public:
        TraceWindow();
        ~TraceWindow();
        TraceWindow(const TraceWindow&) = delete;
        TraceWindow& operator=(const TraceWindow&) = delete;
    };
};

// The allocations made between construction and Stop (or Now) of a measure.
class AllocationMeasure {
public:
    AllocationMeasure() : mStart(AllocationCounter::Now()) {}
    AllocationCounter::Totals Elapsed() const {
        const AllocationCounter::Totals now = AllocationCounter::Now();
        return {now.count - mStart.count, now.bytes - mStart.bytes, now.bullet - mStart.bullet};
    }

private:
    AllocationCounter::Totals mStart;
};

} // namespace Bench
