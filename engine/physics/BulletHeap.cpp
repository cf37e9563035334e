#include "engine/physics/BulletHeap.h"

#include <LinearMath/btAlignedAllocator.h>

#include <algorithm>
#include <array>
#include <bit>
#include <mutex>
#include <new>

namespace Engine {
namespace {

// Every block starts with a header of one alignment unit that names its size class, so a free
// knows where the block goes back to. Bullet asks for 16-byte alignment.
constexpr size_t cAlign = 16;
constexpr size_t cHeader = cAlign;
constexpr size_t cMinClassBytes = 32;
constexpr size_t cClassCount = std::countr_zero(BulletHeap::cMaxPooledBytes / cMinClassBytes) + 1; // 32 B .. 16 KiB
constexpr uint32_t cLargeBlock = 0xFFFFFFFFu;
constexpr size_t cChunkBytes = 16384; // a chunk holds this much (at least one block)

struct Header {
    uint32_t sizeClass;
};
static_assert(sizeof(Header) <= cHeader);

struct FreeBlock {
    FreeBlock* next;
};

size_t ClassBytes(size_t sizeClass) { return cMinClassBytes << sizeClass; }

size_t ClassOf(size_t size) {
    if (size <= cMinClassBytes) return 0;
    return static_cast<size_t>(std::bit_width((size - 1) / cMinClassBytes));
}

struct Heap {
    std::mutex lock;
    std::array<FreeBlock*, cClassCount> free{};
    BulletHeap::Stats stats;

    // Carves a new chunk of the class into free blocks (header + payload each).
    void Grow(size_t sizeClass) {
        const size_t stride = cHeader + ClassBytes(sizeClass);
        const size_t count = std::max<size_t>(1, cChunkBytes / stride);
        auto* chunk = static_cast<std::byte*>(::operator new(stride * count));
        ++stats.heapRequests;
        stats.pooledBytes += stride * count;
        for (size_t i = count; i-- > 0;) {
            std::byte* block = chunk + i * stride;
            reinterpret_cast<Header*>(block)->sizeClass = static_cast<uint32_t>(sizeClass);
            auto* entry = reinterpret_cast<FreeBlock*>(block + cHeader);
            entry->next = free[sizeClass];
            free[sizeClass] = entry;
        }
    }

    void* Allocate(size_t size) {
        std::lock_guard guard(lock);
        ++stats.liveBlocks;
        if (size > BulletHeap::cMaxPooledBytes) {
            ++stats.heapRequests;
            auto* block = static_cast<std::byte*>(::operator new(cHeader + size));
            reinterpret_cast<Header*>(block)->sizeClass = cLargeBlock;
            return block + cHeader;
        }
        const size_t sizeClass = ClassOf(size);
        if (!free[sizeClass]) Grow(sizeClass);
        FreeBlock* entry = free[sizeClass];
        free[sizeClass] = entry->next;
        return entry;
    }

    void Free(void* payload) {
        if (!payload) return;
        std::byte* block = static_cast<std::byte*>(payload) - cHeader;
        std::lock_guard guard(lock);
        --stats.liveBlocks;
        const uint32_t sizeClass = reinterpret_cast<const Header*>(block)->sizeClass;
        if (sizeClass == cLargeBlock) {
            ::operator delete(block);
            return;
        }
        auto* entry = static_cast<FreeBlock*>(payload);
        entry->next = free[sizeClass];
        free[sizeClass] = entry;
    }
};

// Made by Install and never destroyed: Bullet objects in static storage may be freed after every
// destructor ran.
Heap* gHeap = nullptr;
Heap& TheHeap() { return *gHeap; }

void* AllocateForBullet(size_t size, int alignment) {
    // Bullet never asks for more than 16 bytes of alignment; a larger ask would be a new Bullet.
    if (static_cast<size_t>(alignment) > cAlign) throw std::bad_alloc();
    return TheHeap().Allocate(size);
}

void FreeForBullet(void* block) { TheHeap().Free(block); }

} // namespace

void BulletHeap::Install() {
    static const bool installed = [] {
        gHeap = new Heap;
        btAlignedAllocSetCustomAligned(AllocateForBullet, FreeForBullet);
        return true;
    }();
    (void)installed;
}

BulletHeap::Stats BulletHeap::Now() {
    if (!gHeap) return {};
    Heap& heap = TheHeap();
    std::lock_guard guard(heap.lock);
    return heap.stats;
}

} // namespace Engine
