#pragma once
#include <cstddef>
#include <cstdint>

namespace Engine {

// Recycling allocator for routine frames (the memory a coroutine keeps between its waits).
// Blocks come in power-of-two size classes from 64 B to 8 KiB; a freed block goes back on its
// class's free list and is handed out again, never returned to the system while the program
// runs. So once every class in use has been touched, starting and ending routines allocates
// nothing. Frames above 8 KiB go to the system each time (and are counted as such).
// Safe to use from several threads (one lock); the engine itself uses it on the main thread.
class FrameAllocator {
public:
    struct Statistics {
        size_t liveFrames = 0;        // frames handed out and not freed yet
        size_t cachedBlocks = 0;      // freed blocks waiting on the free lists
        size_t systemAllocations = 0; // blocks ever taken from the system (only grows)
        size_t systemBytes = 0;       // bytes taken from the system and still held
    };

    static void* Allocate(size_t size);
    static void Free(void* block, size_t size) noexcept;
    static Statistics Stats();
    // Puts blocks on the free list of size's class until it holds count (taken from the system
    // now, so routines started later in play find them); for the start-up.
    static void Reserve(size_t size, size_t count);

    static constexpr size_t cSmallestBlock = 64;
    static constexpr size_t cLargestBlock = 8192;
};

} // namespace Engine
