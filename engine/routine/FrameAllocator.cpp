/*
 * Serves frames from one process-wide pool: a request is rounded up to a size class, taken from
 * that class's free list, and allocated from the system only when the list is empty. Larger
 * requests bypass the lists. One mutex guards both the lists and the counters, so Stats returns a
 * consistent copy.
 */
#include "engine/routine/FrameAllocator.h"

#include <array>
#include <bit>
#include <mutex>
#include <new>

namespace Engine {
namespace {

constexpr size_t cClassCount = std::countr_zero(FrameAllocator::cLargestBlock) -
                               std::countr_zero(FrameAllocator::cSmallestBlock) + 1;

// The link is stored in the unused block itself, so caching needs no extra memory; handing the
// block out again overwrites it.
struct FreeBlock {
    FreeBlock* next;
};

struct Pool {
    std::mutex lock;
    std::array<FreeBlock*, cClassCount> freeLists{};
    FrameAllocator::Statistics stats;
};

// Never destroyed: frames may be freed by static objects torn down after any other static.
Pool& ThePool() {
    static Pool* pool = new Pool;
    return *pool;
}

// Rounds up to the next power of two: for 100, bit_width(99) is 7, minus 6 for the 64-byte minimum
// gives class 1, or 128 bytes. Using size - 1 keeps an exact 128 in class 1 too.
size_t ClassOf(size_t size) {
    if (size <= FrameAllocator::cSmallestBlock) return 0;
    return static_cast<size_t>(std::bit_width(size - 1) - std::countr_zero(FrameAllocator::cSmallestBlock));
}

size_t ClassSize(size_t sizeClass) { return FrameAllocator::cSmallestBlock << sizeClass; }

} // namespace

void* FrameAllocator::Allocate(size_t size) {
    Pool& pool = ThePool();
    std::lock_guard guard(pool.lock);
    ++pool.stats.liveFrames;
    if (size > cLargestBlock) {
        ++pool.stats.systemAllocations;
        pool.stats.systemBytes += size;
        return ::operator new(size);
    }
    const size_t sizeClass = ClassOf(size);
    if (FreeBlock* block = pool.freeLists[sizeClass]) {
        pool.freeLists[sizeClass] = block->next;
        --pool.stats.cachedBlocks;
        return block;
    }
    ++pool.stats.systemAllocations;
    pool.stats.systemBytes += ClassSize(sizeClass);
    return ::operator new(ClassSize(sizeClass));
}

// The size must be the one given to Allocate: blocks carry no header, so size alone decides
// between a free list and the system, and which list.
void FrameAllocator::Free(void* block, size_t size) noexcept {
    if (!block) return;
    Pool& pool = ThePool();
    std::lock_guard guard(pool.lock);
    --pool.stats.liveFrames;
    if (size > cLargestBlock) {
        pool.stats.systemBytes -= size;
        ::operator delete(block);
        return;
    }
    const size_t sizeClass = ClassOf(size);
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = pool.freeLists[sizeClass];
    pool.freeLists[sizeClass] = freed;
    ++pool.stats.cachedBlocks;
}

// Only cached blocks count towards count, not frames in use: with 3 cached and a count of 5, two
// are added. Sizes above cLargestBlock are ignored, since they have no list.
void FrameAllocator::Reserve(size_t size, size_t count) {
    if (size > cLargestBlock) return;
    Pool& pool = ThePool();
    std::lock_guard guard(pool.lock);
    const size_t sizeClass = ClassOf(size);
    size_t cached = 0;
    for (FreeBlock* block = pool.freeLists[sizeClass]; block; block = block->next) ++cached;
    for (; cached < count; ++cached) {
        ++pool.stats.systemAllocations;
        pool.stats.systemBytes += ClassSize(sizeClass);
        auto* block = static_cast<FreeBlock*>(::operator new(ClassSize(sizeClass)));
        block->next = pool.freeLists[sizeClass];
        pool.freeLists[sizeClass] = block;
        ++pool.stats.cachedBlocks;
    }
}

FrameAllocator::Statistics FrameAllocator::Stats() {
    Pool& pool = ThePool();
    std::lock_guard guard(pool.lock);
    return pool.stats;
}

} // namespace Engine
