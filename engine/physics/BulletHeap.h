#pragma once
#include <cstddef>
#include <cstdint>

namespace Engine {

// Where Bullet's memory comes from. Bullet makes and frees small blocks all the time while a
// level plays: broadphase tree nodes whenever a proxy moves between the tree's sets, proxies
// and stand-ins whenever a collider enters or leaves a world, pair and contact arrays. The
// physics backend routes all of Bullet's allocations (btAlignedAlloc) here, the first time a
// physics world is made: blocks up to cMaxPooledBytes come from free lists by size class,
// which grow from the heap in chunks and never give memory back. So once a level has been
// played through (its peak of colliders, pairs and stand-ins reached), Bullet takes nothing
// more from the heap. Larger blocks (big arrays, which only grow) go to the heap each time.
//
// Thread-safe (one lock); in practice only the main thread uses physics.
struct BulletHeap {
    static constexpr size_t cMaxPooledBytes = 16384;

    struct Stats {
        uint64_t heapRequests = 0; // chunks and large blocks taken from the heap
        uint64_t liveBlocks = 0;   // blocks Bullet holds now
        uint64_t pooledBytes = 0;  // bytes of every chunk taken so far (kept for reuse)
    };

    // Routes Bullet's allocations here; idempotent. Called before any Bullet object exists.
    static void Install();
    static Stats Now();
};

} // namespace Engine
