#include "bench/AllocationCounter.h"

#include <LinearMath/btAlignedAllocator.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <execinfo.h>
#include <new>
#include <unistd.h>

namespace Bench {

namespace {

std::atomic<uint64_t> gCount{0};
std::atomic<uint64_t> gBytes{0};
std::atomic<uint64_t> gBullet{0};

// Tracing state. The trace budget is read from the environment once, when the first window opens.
std::atomic<bool> gTraceOpen{false};
std::atomic<long> gTraceBudget{-1}; // -1: not read yet
thread_local bool tTracing = false; // the tracer itself allocates (the first backtrace loads libgcc)

void Trace(size_t size) {
    if (tTracing || !gTraceOpen.load(std::memory_order_relaxed)) return;
    if (gTraceBudget.fetch_sub(1, std::memory_order_relaxed) <= 0) return;
    tTracing = true;
    void* frames[32];
    const int depth = backtrace(frames, 32);
    char line[96];
    const int length = std::snprintf(line, sizeof line, "---- allocation of %zu bytes in a traced window\n", size);
    if (length > 0) [[maybe_unused]]
        auto written = write(STDERR_FILENO, line, static_cast<size_t>(length));
    backtrace_symbols_fd(frames, depth, STDERR_FILENO); // writes straight to the fd, no malloc
    tTracing = false;
}

// Frames run on the main thread; what the game's own threads do meanwhile (the save writer, the
// level read-ahead) stalls no frame, so it is not counted. On Linux the main thread's id is the
// process id.
bool OnMainThread() {
    static thread_local const bool tMain = gettid() == getpid();
    return tMain;
}

void* Count(void* block, size_t size) {
    if (!OnMainThread()) return block;
    gCount.fetch_add(1, std::memory_order_relaxed);
    gBytes.fetch_add(size, std::memory_order_relaxed);
    Trace(size);
    return block;
}

void* Allocate(size_t size) {
    void* block = std::malloc(size ? size : 1);
    if (!block) throw std::bad_alloc();
    return Count(block, size);
}

void* AllocateAligned(size_t size, std::align_val_t alignment) {
    const size_t align = static_cast<size_t>(alignment);
    // aligned_alloc wants a size that is a multiple of the alignment.
    const size_t rounded = ((size ? size : 1) + align - 1) / align * align;
    void* block = std::aligned_alloc(align, rounded);
    if (!block) throw std::bad_alloc();
    return Count(block, size);
}

void* BulletAllocate(size_t size) {
    gBullet.fetch_add(1, std::memory_order_relaxed);
    return Count(std::malloc(size ? size : 1), size);
}
void BulletFree(void* block) { std::free(block); }

// Bullet's aligned allocator sits on top of this pair; installed before main, so before any
// world exists (and since the pair is malloc / free, blocks from before would free fine anyway).
[[maybe_unused]] const bool gBulletHooked = [] {
    btAlignedAllocSetCustom(BulletAllocate, BulletFree);
    return true;
}();

} // namespace

AllocationCounter::Totals AllocationCounter::Now() {
    return {gCount.load(std::memory_order_relaxed), gBytes.load(std::memory_order_relaxed),
            gBullet.load(std::memory_order_relaxed)};
}

AllocationCounter::TraceWindow::TraceWindow() {
    if (gTraceBudget.load(std::memory_order_relaxed) == -1) {
        const char* text = std::getenv("WELDRUN_BENCH_TRACE_ALLOCS");
        gTraceBudget.store(text ? std::strtol(text, nullptr, 10) : 0, std::memory_order_relaxed);
    }
    gTraceOpen.store(true, std::memory_order_relaxed);
}

AllocationCounter::TraceWindow::~TraceWindow() { gTraceOpen.store(false, std::memory_order_relaxed); }

} // namespace Bench

// ---- the replaced global allocation functions ---------------------------------------------------

void* operator new(size_t size) { return Bench::Allocate(size); }
void* operator new[](size_t size) { return Bench::Allocate(size); }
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
