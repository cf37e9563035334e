/*
 * Replaces the global operator new and delete with versions that count what the calling thread
 * asks for and then use the C heap. The new operators go through Allocate or AllocateAligned,
 * which pass the finished block to Count; that raises the thread's totals and lets Trace print a
 * call stack if a window is open. Frees are not counted, so the totals only grow and a caller
 * compares two readings of Now.
 */
#include "bench/AllocationCounter.h"

#include "engine/physics/BulletHeap.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <execinfo.h>
#include <new>
#include <unistd.h>

namespace Bench {

namespace {

// Per thread: a frame's figure is what the main thread allocated in it. The game's own threads
// (the save writer, the level read-ahead) allocate too, but stall no frame.
thread_local uint64_t tCount = 0;
thread_local uint64_t tBytes = 0;

// Tracing state. The trace budget is read from the environment once, when the first window opens.
thread_local bool tTraceOpen = false;
// Shared by all threads, unlike the flags beside it, so it is atomic.
std::atomic<long> gTraceBudget{-1}; // -1: not read yet
thread_local bool tTracing = false; // the tracer itself allocates (the first backtrace loads libgcc)

void Trace(size_t size) {
    if (tTracing || !tTraceOpen) return;
    // fetch_sub gives the value before the subtraction: with a budget of 2, two calls see 2 and 1
    // and print, and the third sees 0 and returns. The test above comes first so that allocations
    // outside a window use up none of it.
    if (gTraceBudget.fetch_sub(1, std::memory_order_relaxed) <= 0) return;
    tTracing = true;
    void* frames[32];
    const int depth = backtrace(frames, 32);
    char line[96];
    // With a 20-digit size the text is 65 characters, so length stays below the buffer's 96 and
    // write does not read past it.
    const int length = std::snprintf(line, sizeof line, "---- allocation of %zu bytes in a traced window\n", size);
    if (length > 0) [[maybe_unused]]
        auto written = write(STDERR_FILENO, line, static_cast<size_t>(length));
    backtrace_symbols_fd(frames, depth, STDERR_FILENO); // writes straight to the fd, no malloc
    tTracing = false;
}

// Only successful requests get here, as both callers throw on a null block first.
void* Count(void* block, size_t size) {
    ++tCount;
    tBytes += size;
    Trace(size);
    return block;
}

void* Allocate(size_t size) {
    // malloc may return null for zero bytes, which would look like a failure, so one byte is
    // requested while Count still records 0.
    void* block = std::malloc(size ? size : 1);
    if (!block) throw std::bad_alloc();
    return Count(block, size);
}

void* AllocateAligned(size_t size, std::align_val_t alignment) {
    // For example 20 bytes at alignment 16 become 35 / 16 * 16 = 32; the totals still get 20.
    const size_t align = static_cast<size_t>(alignment);
    // aligned_alloc wants a size that is a multiple of the alignment.
    const size_t rounded = ((size ? size : 1) + align - 1) / align * align;
    void* block = std::aligned_alloc(align, rounded);
    if (!block) throw std::bad_alloc();
    return Count(block, size);
}

} // namespace

// The first two figures belong to the calling thread, so both readings of a measure must come from
// the same thread.
AllocationCounter::Totals AllocationCounter::Now() {
    return {tCount, tBytes, Engine::BulletHeap::Now().heapRequests};
}

AllocationCounter::TraceWindow::TraceWindow() {
    if (gTraceBudget.load(std::memory_order_relaxed) == -1) {
        const char* text = std::getenv("WELDRUN_BENCH_TRACE_ALLOCS");
        // An unset variable, or text that does not start with a number, gives 0, so nothing is
        // traced.
        gTraceBudget.store(text ? std::strtol(text, nullptr, 10) : 0, std::memory_order_relaxed);
    }
    tTraceOpen = true;
}

// The flag is no depth count: an inner window's end would close the outer one too.
AllocationCounter::TraceWindow::~TraceWindow() { tTraceOpen = false; }

} // namespace Bench

// ---- the replaced global allocation functions ---------------------------------------------------

void* operator new(size_t size) { return Bench::Allocate(size); }
void* operator new[](size_t size) { return Bench::Allocate(size); }
// A bad_alloc leaving a noexcept function would end the program, so it is turned into the null
// result here.
void* operator new(size_t size, const std::nothrow_t&) noexcept {
    try {
        return Bench::Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
    try {
        return Bench::Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(size_t size, std::align_val_t alignment) { return Bench::AllocateAligned(size, alignment); }
void* operator new[](size_t size, std::align_val_t alignment) { return Bench::AllocateAligned(size, alignment); }
void* operator new(size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    try {
        return Bench::AllocateAligned(size, alignment);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    try {
        return Bench::AllocateAligned(size, alignment);
    } catch (...) {
        return nullptr;
    }
}

// Blocks from malloc and aligned_alloc are both released with free, so the forms below can ignore
// size and alignment.
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, size_t) noexcept { std::free(block); }
void operator delete[](void* block, size_t) noexcept { std::free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete(void* block, std::align_val_t) noexcept { std::free(block); }
void operator delete[](void* block, std::align_val_t) noexcept { std::free(block); }
void operator delete(void* block, size_t, std::align_val_t) noexcept { std::free(block); }
void operator delete[](void* block, size_t, std::align_val_t) noexcept { std::free(block); }
void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept { std::free(block); }
